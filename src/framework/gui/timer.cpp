/*
 * Keeps each running timer as one unordered entry on a clock and fires the timers when the clock's
 * driver asks. Every Timer setter goes through Update, which takes the timer off its clock and,
 * when it is enabled with a positive interval and a handler, schedules it on the application's
 * current clock at now plus the interval. FireDueTimers repeatedly takes the earliest entry due by
 * one fixed moment, removes it before the tick and schedules it again afterwards, unless the tick
 * freed it, stopped it or rescheduled it itself. SystemClock passes every schedule change to its
 * wake-up handler, while VirtualClock moves through the due times only when told.
 */
#include "framework/gui/timer.h"

#include <algorithm>
#include <chrono>

#include "framework/gui/application.h"

namespace fw {

Clock::~Clock()
{
    // Timers still waiting here stop; they start again on whatever clock runs when they are
    // next changed.
    for (Entry& entry : entries_) {
        entry.timer->clock_ = nullptr;
    }
}

std::vector<Clock::Entry>::iterator Clock::Earliest()
{
    // A linear scan over unordered entries; a tie goes to the lower order, so of two timers due at
    // 100 with orders 3 and 5, order 3 fires first.
    return std::min_element(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
}

std::optional<std::int64_t> Clock::NextDue() const
{
    // Earliest only searches, so the cast lets this query share it.
    auto earliest = const_cast<Clock*>(this)->Earliest();
    if (earliest == entries_.end()) {
        return std::nullopt;
    }
    return earliest->due;
}

void Clock::Schedule(Timer& timer, std::int64_t due)
{
    // A timer waits at most once: scheduling again only moves its due time.
    auto found = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.timer == &timer; });
    if (found != entries_.end()) {
        entries_.erase(found);
    }
    // A fresh order each time, so a rescheduled timer ranks after others already waiting for the
    // same due time.
    entries_.push_back(Entry{&timer, due, nextOrder_++});
    timer.clock_ = this;
    ScheduleChanged();
}

void Clock::Unschedule(Timer& timer)
{
    auto found = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.timer == &timer; });
    if (found != entries_.end()) {
        entries_.erase(found);
        ScheduleChanged();
    }
}

bool Clock::FireNextDueBy(std::int64_t moment)
{
    auto earliest = Earliest();
    if (earliest == entries_.end() || earliest->due > moment) {
        return false;
    }
    Timer* timer = earliest->timer;
    entries_.erase(earliest);
    // The timer stays bound to this clock during its tick (it is still running unless it
    // stops itself), but waits in no entry, so nothing can fire it twice.
    timer->rescheduledInTick_ = false;
    // Taken before the tick: if the handler destroys the timer, the pointer goes unused from here
    // on.
    const std::weak_ptr<bool> alive = timer->alive_;
    GuardedCall([timer] { timer->DoTimer(); });
    if (alive.expired()) {
        return true;
    }
    // A Stop during the tick clears clock_, and an Update during it sets rescheduledInTick_;
    // either one means nothing more is scheduled. The next due time counts from the moment of
    // firing: due at 100, fired at 130 with interval 200, it is next due at 330.
    if (timer->clock_ == this && !timer->rescheduledInTick_) {
        Schedule(*timer, Now() + timer->interval_);
    }
    return true;
}

void Clock::FireDueTimers()
{
    // Fixed once: a timer rescheduled here is due at least one positive interval later, so the
    // loop ends.
    const std::int64_t moment = Now();
    while (FireNextDueBy(moment)) {
    }
}

SystemClock::SystemClock()
    : start_(std::chrono::duration_cast<std::chrono::milliseconds>(
                 std::chrono::steady_clock::now().time_since_epoch())
                 .count())
{
}

std::int64_t SystemClock::Now() const
{
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    // Relative to construction, so Now starts near 0.
    return std::chrono::duration_cast<std::chrono::milliseconds>(now).count() - start_;
}

void SystemClock::SetWakeUpHandler(WakeUpHandler handler)
{
    wakeUp_ = std::move(handler);
    ScheduleChanged();
}

void SystemClock::ScheduleChanged()
{
    if (wakeUp_) {
        wakeUp_(NextDue());
    }
}

void VirtualClock::Advance(std::int64_t ms)
{
    if (ms <= 0) {
        return;
    }
    const std::int64_t target = now_ + ms;
    for (;;) {
        const std::optional<std::int64_t> due = NextDue();
        if (!due || *due > target) {
            break;
        }
        // The max keeps time from going back when an entry was already overdue; a 200-ms timer
        // started at 0 fires at 200, 400, 600, 800 and 1000 in Advance(1000).
        now_ = std::max(now_, *due);
        FireNextDueBy(now_);
    }
    now_ = target;
}

Timer::Timer(Component* owner) : Component(owner) {}

Timer::~Timer()
{
    // Leaves no clock holding a pointer to the freed timer.
    Stop();
}

void Timer::SetEnabled(bool enabled)
{
    if (enabled != enabled_) {
        enabled_ = enabled;
        Update();
    }
}

void Timer::SetInterval(int interval)
{
    if (interval != interval_) {
        interval_ = interval;
        Update();
    }
}

void Timer::SetOnTimer(TimerEvent handler)
{
    onTimer_ = std::move(handler);
    Update();
}

void Timer::DoTimer()
{
    if (onTimer_) {
        // A copy: the handler may replace itself (or free the timer) while it runs.
        const TimerEvent handler = onTimer_.Get();
        handler(this);
    }
}

void Timer::Stop()
{
    if (clock_ != nullptr) {
        Clock* clock = clock_;
        // Cleared before Unschedule, so Running reports false from here on.
        clock_ = nullptr;
        clock->Unschedule(*this);
    }
}

void Timer::Update()
{
    Stop();
    if (enabled_ && interval_ > 0 && onTimer_ && !Destroying()) {
        Clock& clock = Application::Instance().GetClock();
        clock.Schedule(*this, clock.Now() + interval_);
        // Tells a tick in progress that the timer is already scheduled; FireNextDueBy clears the
        // flag before each tick, so it means nothing outside one.
        rescheduledInTick_ = true;
    }
}

} // namespace fw
