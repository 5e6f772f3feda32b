/*
 * A database record made of part records, each under a section name, that loads, saves, locks and
 * copies as one. Its data and keys travel as arrays of [section, value] pairs; TakesPart decides
 * from each part's flags and from whether this is the client side which parts go each way. The
 * handler drives every part's own handler on one shared query through EachPart; a failure reported
 * by a part ends the whole operation, finished as failed. Save and lock put back what the parts
 * believe (modified marks, lock state) when the transaction is rolled back. The client-side
 * methods go through the stub, then load, save or lock the local parts themselves.
 */
#include "database/db_access_compound.h"

#include <string>
#include <utility>
#include <vector>

#include "database/db_data_lock.h"
#include "database/db_generic_info.h"
#include "database/db_generic_query.h"
#include "database/db_handler_steps.h"
#include "database/db_session_pool.h"
#include "database/db_variants.h"
#include "foundation/generic_exception.h"
#include "framework/core/strings.h"

// --- The compound record ---------------------------------------------------------------------

TDBGenericAccessCompound::TDBGenericAccessCompound(int typeID, TDBGSessionRef& session, bool client)
    : TDBGenericAccessCompound(typeID, session, client, "TDBGenericAccessCompound")
{
}

// The class name is used in error texts and in CopyValues' check that both records are of the same
// class.
TDBGenericAccessCompound::TDBGenericAccessCompound(int typeID, TDBGSessionRef& session, bool client,
                                                   std::string_view className)
    : TDBGenericAccessBase(typeID, session, client, className)
{
}

TDBGenericAccessCompound::~TDBGenericAccessCompound()
{
    // Each part is unhooked from the compound and releases its stub; errors are swallowed so that
    // one failing part does not stop the others.
    for (auto& part : parts_) {
        try {
            part->Handler().SetOwningCompound(nullptr);
            part->Handler().ReleaseStub();
        } catch (const std::exception&) {
            // The part goes all the same.
        }
    }
    parts_.clear();
}

std::unique_ptr<TDBGenericAccessHandlerBase> TDBGenericAccessCompound::NewHandler()
{
    // The handler is built on this compound, so the owner check in CompoundOwner passes.
    return std::make_unique<TDBGenericHandlerCompound>(*this, IsClient());
}

// parts_ and sections_ grow together, so index i names the same part in both. A repeated section
// name is kept, but IndexOfSection only ever finds the first.
void TDBGenericAccessCompound::AddPart(std::unique_ptr<TDBGenericAccessBase> part, std::string section)
{
    part->SetOwner(this);
    part->Handler().SetOwningCompound(this);
    parts_.push_back(std::move(part));
    sections_.push_back(std::move(section));
}

TDBGenericAccessBase* TDBGenericAccessCompound::Part(int index) const
{
    // An index out of range gives null rather than failing.
    return index >= 0 && index < PartCount() ? parts_[static_cast<std::size_t>(index)].get() : nullptr;
}

const std::string& TDBGenericAccessCompound::Section(int index) const
{
    // An index out of range gives a reference to a static empty string that outlives every call.
    static const std::string none;
    return index >= 0 && index < PartCount() ? sections_[static_cast<std::size_t>(index)] : none;
}

int TDBGenericAccessCompound::IndexOfSection(std::string_view section) const
{
    for (int i = 0; i < PartCount(); ++i) {
        // Compared with fw::SameText, and the first match wins; -1 means no section of that name.
        if (fw::SameText(sections_[static_cast<std::size_t>(i)], section)) {
            return i;
        }
    }
    return -1;
}

TDBGenericAccessBase* TDBGenericAccessCompound::Locate(std::string_view section)
{
    const int index = IndexOfSection(section);
    // An unknown section is reported with error 91 and gives null.
    if (index < 0) {
        Info().HandleException("Section " + std::string(section) + " does not exist in class "
                                   + std::string(className()) + ".",
                               91, {}, "Locate", this, {}, nullptr, this);
        return nullptr;
    }
    return Part(index);
}

bool TDBGenericAccessCompound::TakesPart(const TDBGenericAccessBase& part, Transfer transfer) const
{
    const bool notSaved = part.HasFlag(dbrfNotSaved);
    const bool notLoaded = part.HasFlag(dbrfNotLoaded);
    const bool local = part.HasFlag(dbrfLocal);
    switch (transfer) {
    case Transfer::Get:
        // Get builds outgoing data: on the client it goes to the server to be saved, so parts that
        // are not saved or are local stay out; on the server it answers a load, so unloaded parts
        // stay out.
        return IsClient() ? !notSaved && !local : !notLoaded;
    case Transfer::Set:
        // Set takes incoming data: on the client it holds what the server loaded, so unloaded or
        // local parts stay out; on the server it holds what is to be saved, so unsaved parts stay
        // out.
        return IsClient() ? !notLoaded && !local : !notSaved;
    case Transfer::Load:
        return !notLoaded;
    case Transfer::Save:
        return !notSaved;
    }
    return false;
}

bool TDBGenericAccessCompound::IsBlank() const
{
    // Blank only when every part is blank, so a compound with no parts counts as blank.
    for (const auto& part : parts_) {
        if (!part->IsBlank()) {
            return false;
        }
    }
    return true;
}

bool TDBGenericAccessCompound::GetModifyFlag() const
{
    for (const auto& part : parts_) {
        if (part->GetModifyFlag()) {
            return true;
        }
    }
    return false;
}

bool TDBGenericAccessCompound::IsModified() const
{
    for (const auto& part : parts_) {
        if (part->IsModified()) {
            return true;
        }
    }
    return false;
}

void TDBGenericAccessCompound::CopyValues(const TDBGenericAccessBase& source, bool withKey)
{
    const auto* compound = dynamic_cast<const TDBGenericAccessCompound*>(&source);
    // Only another compound of the very same class qualifies; anything else is reported with error
    // 64 and nothing is copied.
    if (compound == nullptr || source.className() != className()) {
        Info().HandleException("Unable to copy values from a " + std::string(source.className()) + " to a "
                                   + std::string(className()) + " instance.",
                               64, {}, "CopyValues", this, {}, nullptr, this);
        return;
    }
    TDBGenericAccessBase::CopyValues(source, withKey);
    // Parts are paired by index, up to the shorter of the two lists.
    for (int i = 0; i < PartCount() && i < compound->PartCount(); ++i) {
        Part(i)->CopyValues(*compound->Part(i), withKey);
    }
}

void TDBGenericAccessCompound::Clear(bool all)
{
    TDBGenericAccessBase::Clear(all);
    for (auto& part : parts_) {
        part->Clear(all);
    }
}

fw::Variant TDBGenericAccessCompound::KeyAsVariant() const
{
    std::vector<fw::Variant> pairs;
    for (int i = 0; i < PartCount(); ++i) {
        // Only parts that Get takes send their key, each as a [section, key] pair.
        if (TakesPart(*Part(i), Transfer::Get)) {
            pairs.push_back(fw::Variant::Array({fw::Variant(Section(i)), Part(i)->KeyAsVariant()}));
        }
    }
    return fw::Variant::Array(std::move(pairs));
}

void TDBGenericAccessCompound::SetKeyFromVariant(const fw::Variant& key)
{
    // A key that is not an array is ignored.
    if (!key.IsArray()) {
        return;
    }
    // Shared across the pairs, so unnamed pairs follow on from the last part matched.
    int position = -1;
    for (const fw::Variant& pair : key.Elements()) {
        // Anything that is not a two-element array is skipped.
        if (!pair.IsArray() || pair.Elements().size() != 2) {
            continue;
        }
        if (TDBGenericAccessBase* part = PartOfPair(pair.Elements()[0], position)) {
            part->SetKeyFromVariant(pair.Elements()[1]);
        }
    }
}

fw::Variant TDBGenericAccessCompound::GetData() const
{
    std::vector<fw::Variant> pairs;
    for (int i = 0; i < PartCount(); ++i) {
        if (TakesPart(*Part(i), Transfer::Get)) {
            pairs.push_back(fw::Variant::Array({fw::Variant(Section(i)), Part(i)->GetData()}));
        }
    }
    return fw::Variant::Array(std::move(pairs));
}

// A pair's section picks its part: an empty name takes the part after position, and a name jumps
// to its index. With sections A, B, C, the pairs [B, x] and ["", y] go to B and C.
TDBGenericAccessBase* TDBGenericAccessCompound::PartOfPair(const fw::Variant& section, int& position)
{
    const std::string name = VariantText(section);
    TDBGenericAccessBase* part = nullptr;
    if (name.empty()) {
        part = Part(++position);
    } else {
        const int index = IndexOfSection(name);
        // An unknown name is reported through Locate, and position still moves on by one, so the
        // next unnamed pair takes the part after it.
        if (index < 0) {
            Locate(name);
            ++position;
            return nullptr;
        }
        position = index;
        part = Part(index);
    }
    // A part that Set does not take gets nothing, though position has already moved past it.
    return part != nullptr && TakesPart(*part, Transfer::Set) ? part : nullptr;
}

void TDBGenericAccessCompound::SetData(const fw::Variant& data)
{
    // A read-only compound ignores the data; only with dbrfStrict is the attempt reported (error
    // 29).
    if (IsReadOnly()) {
        if (HasFlag(dbrfStrict)) {
            Info().HandleException("Attempt to set a ReadOnly record in table " + TableName() + ".\r\n"
                                       + KeyDescription(),
                                   29, {}, "SetData", this, {}, nullptr, this);
        }
        return;
    }
    if (!data.IsArray()) {
        return;
    }
    int position = -1;
    for (const fw::Variant& pair : data.Elements()) {
        if (!pair.IsArray() || pair.Elements().size() != 2) {
            continue;
        }
        if (TDBGenericAccessBase* part = PartOfPair(pair.Elements()[0], position)) {
            part->SetData(pair.Elements()[1]);
            // The compound is told after each part takes its data.
            AfterPartData(*part);
        }
    }
}

// Each part's marks are stored behind their count: marks {3, 7} for part 0 and none for part 1
// give {2, 3, 7, 0}.
std::vector<int> TDBGenericAccessCompound::ModifiedMarks() const
{
    std::vector<int> marks;
    for (const auto& part : parts_) {
        const std::vector<int> own = part->ModifiedMarks();
        marks.push_back(static_cast<int>(own.size()));
        marks.insert(marks.end(), own.begin(), own.end());
    }
    return marks;
}

void TDBGenericAccessCompound::RestoreModifiedMarks(const std::vector<int>& marks)
{
    std::size_t at = 0;
    for (auto& part : parts_) {
        // Marks that run out leave the later parts as they are.
        if (at >= marks.size()) {
            return;
        }
        const auto count = static_cast<std::size_t>(marks[at++]);
        // A count that runs past the end is cut at the end, so the indexing stays inside marks.
        const std::size_t end = std::min(marks.size(), at + count);
        part->RestoreModifiedMarks(std::vector<int>(marks.begin() + static_cast<std::ptrdiff_t>(at),
                                                    marks.begin() + static_cast<std::ptrdiff_t>(end)));
        at = end;
    }
}

TDBGRecordState TDBGenericAccessCompound::KeptState()
{
    std::vector<TDBGRecordState> parts;
    // The parts' states are taken now; PutBack restores the compound's own state first, then each
    // part in order.
    for (auto& part : parts_) {
        parts.push_back(part->KeptState());
    }
    return TDBGRecordState([base = TDBGenericAccessBase::KeptState(), parts = std::move(parts)] {
        base.PutBack();
        for (const TDBGRecordState& part : parts) {
            part.PutBack();
        }
    });
}

// --- Its handler -------------------------------------------------------------------------------

namespace {

TDBGenericAccessCompound& CompoundOwner(TDBGenericAccessBase& record)
{
    if (auto* compound = dynamic_cast<TDBGenericAccessCompound*>(&record)) {
        return *compound;
    }
    const std::string message = "Error in access handler:\r\nOwner class " + std::string(record.className())
        + " is not a descendant of TDBGenericAccessCompound.";
    // Reported, then thrown, so a handler is never built on a record that is not a compound.
    record.Info().HandleException(message, 55, {}, "_getOwner", &record, {}, nullptr, &record);
    throw TGenericException(message, nullptr, "TDBGenericHandlerCompound", "_getOwner", 55);
}

} // namespace

TDBGenericHandlerCompound::TDBGenericHandlerCompound(TDBGenericAccessBase& record, bool client)
    : TDBGenericAccessHandlerBase(record, client), owner_(CompoundOwner(record))
{
}

void TDBGenericHandlerCompound::ClearNewRecordMarker()
{
    // The new-record marker is cleared only when the record carries dbrfAfterConstruction.
    if (owner_.HasFlag(dbrfAfterConstruction)) {
        owner_.SetNewRecordMarker(false);
    }
}

bool TDBGenericHandlerCompound::CreateKey()
{
    // A compound that already has a key draws no new ones and answers false.
    if (owner_.HasKey()) {
        return false;
    }
    bool engine = false;
    for (int i = 0; i < owner_.PartCount(); ++i) {
        TDBGenericAccessBase& part = *owner_.Part(i);
        owner_.BeforePartKeyAssignment(part, i);
        part.Handler().CreateKey();
        // The answer is true when any part's key is made by the database engine.
        engine = engine || part.EngineMakesKey();
    }
    return engine;
}

void TDBGenericHandlerCompound::CheckValuesKept()
{
    for (int i = 0; i < owner_.PartCount(); ++i) {
        TDBGenericAccessBase& part = *owner_.Part(i);
        // A history save keeps every part's values; any other state keeps only the parts that are
        // saved.
        if (State() == dbhsHistorySave || owner_.TakesPart(part, TDBGenericAccessCompound::Transfer::Save)) {
            part.Handler().CheckValuesKept();
        }
    }
}

template <class Step>
bool TDBGenericHandlerCompound::EachPart(TDBGQueryRef& query, bool commit, bool clearOnFailure, bool lastFirst,
                                         Step step)
{
    const TDBGErrorWatch watch;
    try {
        // The loads only read.
        if (State() == dbhsCompoundLoad || State() == dbhsHistoryLoad) {
            EnsureReadQuery(query, commit);
        } else {
            EnsureQuery(query);
        }
        const int count = owner_.PartCount();
        for (int n = 0; n < count; ++n) {
            // lastFirst walks the parts from the end: with 3 parts, the order is 2, 1, 0.
            const int i = lastFirst ? count - 1 - n : n;
            step(*owner_.Part(i), i);
            CheckStep(watch);
        }
        // Success does not finish the query; the caller does that after its own after-hooks.
        return true;
    } catch (const EStepReported&) {
        if (clearOnFailure) {
            owner_.Clear(true);
        }
        Finish(query, commit, false);
        return false;
    } catch (...) {
        if (clearOnFailure) {
            owner_.Clear(true);
        }
        Finish(query, commit, false);
        throw;
    }
}

bool TDBGenericHandlerCompound::LoadWithQueryS(const fw::Variant& key, const std::string& date, TDBGQueryRef& query,
                                               bool commit)
{
    const StateScope state(*this, dbhsCompoundLoad);
    bool first = true;
    // The compound is one record: it was found when every part it loads found its row, so
    // that a key without rows answers as a plain record's load does.
    bool found = true;
    const bool loaded = EachPart(query, commit, true, false, [&](TDBGenericAccessBase& part, int index) {
        if (!owner_.TakesPart(part, TDBGenericAccessCompound::Transfer::Load)) {
            return;
        }
        // Only the first part that loads gets the handler's condition text.
        if (first) {
            part.Handler().SetConditionText(ConditionText());
            first = false;
        }
        owner_.BeforePartLoad(part, index);
        // The part loads before found is tested, so every part still loads after an earlier one
        // misses.
        found = part.Handler().LoadWithQuery(key, date, query, false) && found;
        owner_.AfterPartLoad(index);
    });
    // On failure EachPart has already cleared the compound and finished the query.
    if (!loaded) {
        return false;
    }
    owner_.AfterLoad(date);
    Finish(query, commit, true);
    ClearNewRecordMarker();
    return found;
}

bool TDBGenericHandlerCompound::LoadFromHistoryS(const fw::Variant& key, TDBGQueryRef& query, const std::string& date,
                                                 bool commit)
{
    const StateScope state(*this, dbhsHistoryLoad);
    owner_.BeforeHistoryLoad(date);
    // The compound is one record: it read its period when every part read its own. A
    // record that finds no period keeps its values; so does the compound, all of them, so
    // that it never holds parts of two dates.
    const TDBGRecordState before = owner_.KeptState();
    bool found = true;
    const bool loaded = EachPart(query, commit, true, false, [&](TDBGenericAccessBase& part, int index) {
        owner_.BeforePartLoad(part, index);
        found = part.Handler().LoadFromHistory(key, query, date, false) && found;
    });
    if (!loaded) {
        return false;
    }
    if (!found) {
        before.PutBack();
    }
    owner_.AfterHistoryLoad(date);
    Finish(query, commit, true);
    return found;
}

bool TDBGenericHandlerCompound::SaveWithQueryS(TDBGQueryRef& query, bool commit)
{
    const StateScope state(*this, dbhsSave);
    owner_.BeforeSave();
    const int validation = owner_.Validate();
    // A nonzero validation result stops the save before any query runs, and is reported with error
    // 25.
    if (validation != 0) {
        Finish(query, commit, false);
        Report("Record validation on table " + owner_.TableName() + " failed with error " + fw::IntToStr(validation)
                   + "\r\n" + owner_.KeyDescription(),
               25, {}, "SaveWithQuery");
        return false;
    }
    if (!ValuesKept(query, commit,
                    "Failed to save information to table " + owner_.TableName() + ".\r\n" + "Session = "
                        + Session().SessionName() + "\r\n",
                    20, "SaveWithQuery")) {
        return false;
    }
    // The parts' new keys are kept only when the whole save is.
    TDBGKeysGivenBack keys;
    for (int i = 0; i < owner_.PartCount(); ++i) {
        keys.Watch(*owner_.Part(i));
    }
    // Keys first, before the transaction: the key registry works on a connection of its own.
    {
        const TDBGErrorWatch watch;
        CreateKey();
        if (watch.Reported()) {
            Finish(query, commit, false);
            return false;
        }
    }
    // A roll-back undoes what the parts wrote, so they must still count as changed after it.
    const std::vector<int> marks = owner_.ModifiedMarks();
    bool saved = false;
    fw::db::Connection* connection = nullptr;
    try {
        // clearOnFailure is false: a failed save keeps the values as edited.
        saved = EachPart(query, commit, false, false, [&](TDBGenericAccessBase& part, int index) {
            if (!owner_.TakesPart(part, TDBGenericAccessCompound::Transfer::Save)) {
                return;
            }
            part.Handler().SaveWithQuery(query, false);
            owner_.AfterPartSave(index);
        });
        if (saved) {
            owner_.AfterSave();
            // Taken before Finish, since the kept keys need the connection this save ran on.
            connection = query ? query->GetConnection() : nullptr;
            Finish(query, commit, true);
        }
    } catch (...) {
        // On an exception the parts count as changed again before it goes on.
        owner_.RestoreModifiedMarks(marks);
        throw;
    }
    if (!saved) {
        owner_.RestoreModifiedMarks(marks);
        return false;
    }
    // The parts' keys were drawn above, before their own saves: a roll-back of a
    // transaction this save only joined takes them back here.
    keys.Keep(connection);
    ClearNewRecordMarker();
    return true;
}

bool TDBGenericHandlerCompound::SaveToHistoryWithQueryS(const std::string& date, TDBGQueryRef& query, bool commit)
{
    const StateScope state(*this, dbhsHistorySave);
    owner_.BeforeHistorySave(date);
    if (!ValuesKept(query, commit,
                    "Failed to save to history table " + owner_.TableName() + ".\r\n" + "Session = "
                        + Session().SessionName() + "\r\n" + "History Date = " + date,
                    71, "SaveToHistoryWithQuery")) {
        return false;
    }
    const bool saved = EachPart(query, commit, false, false, [&](TDBGenericAccessBase& part, int) {
        part.Handler().SaveToHistoryWithQuery(date, query, false);
    });
    if (!saved) {
        return false;
    }
    owner_.AfterHistorySave(date);
    Finish(query, commit, true);
    return true;
}

bool TDBGenericHandlerCompound::RestoreFromHistoryS(const std::string& date, TDBGQueryRef& query, bool commit)
{
    const StateScope state(*this, dbhsRestore);
    owner_.BeforeHistoryLoad(date);
    const bool restored = EachPart(query, commit, true, false, [&](TDBGenericAccessBase& part, int) {
        part.Handler().RestoreFromHistory(date, query, false);
    });
    if (!restored) {
        return false;
    }
    owner_.AfterHistoryLoad(date);
    Finish(query, commit, true);
    return true;
}

bool TDBGenericHandlerCompound::HistoryRollbackS(const std::string& date, TDBGQueryRef& query, bool commit)
{
    const bool rolledBack = EachPart(query, commit, false, false, [&](TDBGenericAccessBase& part, int) {
        part.Handler().HistoryRollback(date, query, false);
    });
    if (!rolledBack) {
        return false;
    }
    Finish(query, commit, true);
    return true;
}

int TDBGenericHandlerCompound::SetRecordLockS(bool lock, const std::string& user)
{
    TDBGenericInfo& info = Info();
    // Without an enabled lock manager nothing is locked, and the answer is 0.
    if (info.Locks() == nullptr || !info.Locks()->Enabled()) {
        return 0;
    }
    // The lock rows of the parts done before a failing one go with the roll-back; what the
    // parts believe they hold must go back with them.
    std::vector<std::pair<bool, std::string>> held;
    held.reserve(static_cast<std::size_t>(owner_.PartCount()));
    for (int i = 0; i < owner_.PartCount(); ++i) {
        const TDBGenericAccessHandlerBase& handler = owner_.Part(i)->Handler();
        held.emplace_back(handler.locked_, handler.lockUser_);
    }
    const auto restore = [&] {
        for (int i = 0; i < owner_.PartCount() && i < static_cast<int>(held.size()); ++i) {
            TDBGenericAccessHandlerBase& handler = owner_.Part(i)->Handler();
            handler.locked_ = held[static_cast<std::size_t>(i)].first;
            handler.lockUser_ = held[static_cast<std::size_t>(i)].second;
        }
    };
    int answer = 0;
    // Locks run on a query of their own on the default session and are committed here.
    TDBGQueryRef query = std::make_unique<TDBGenericQuery>(info.DefaultSession(), &owner_, true);
    bool locked = false;
    try {
        // The parts are locked last first, so part 0's result, the answer, comes last; if a
        // failure stops the walk before part 0, the answer stays 0.
        locked = EachPart(query, true, false, true, [&](TDBGenericAccessBase& part, int index) {
            const int result = part.Handler().SetRecordLock(lock, user);
            if (index == 0) {
                answer = result;
            }
        });
        if (locked) {
            Finish(query, true, true);
        }
    } catch (...) {
        restore();
        throw;
    }
    if (!locked) {
        restore();
        // On failure, a lock answers 0, and an unlock answers part 0's result if it was reached.
        return lock ? 0 : answer;
    }
    // The compound's own lock state changes only when every part succeeded.
    locked_ = lock;
    lockUser_ = lock ? user : std::string();
    return answer;
}

int TDBGenericHandlerCompound::SetRecordLockC(bool lock, const std::string& user)
{
    const int answer = TDBGenericAccessHandlerBase::SetRecordLockC(lock, user);
    for (int i = 0; i < owner_.PartCount(); ++i) {
        TDBGenericAccessBase& part = *owner_.Part(i);
        // Local parts that are not read-only are locked on the client as well.
        if (part.HasFlag(dbrfLocal) && !part.IsReadOnly()) {
            part.Handler().SetRecordLock(lock, user);
        }
    }
    return answer;
}

bool TDBGenericHandlerCompound::LoadC(const fw::Variant& key, const std::string& date)
{
    // The server's data goes in through SetData, which on the client leaves out local and unloaded
    // parts.
    owner_.SetData(GetStub().LoadData(key, date));
    loadedDate_ = date;
    for (int i = 0; i < owner_.PartCount(); ++i) {
        TDBGenericAccessBase& part = *owner_.Part(i);
        if (part.HasFlag(dbrfLocal) && !part.HasFlag(dbrfNotLoaded)) {
            // Each local part that loads does so here, by its own key, with the same date.
            part.Handler().Load(fw::Variant(part.KeyValue()), date);
            owner_.AfterPartData(part);
        }
    }
    ClearNewRecordMarker();
    // Answers true once the stub has given its data.
    return true;
}

bool TDBGenericHandlerCompound::SaveC()
{
    // A read-only compound is not saved; only with dbrfStrict is the attempt reported (error 28).
    if (owner_.IsReadOnly()) {
        if (owner_.HasFlag(dbrfStrict)) {
            Report("Attempt to write a ReadOnly record to table " + owner_.TableName() + ".\r\n", 28, {}, "SaveC");
        }
        return false;
    }
    IDBGenericAccessStub& stub = GetStub();
    // GetData on the client leaves out local and unsaved parts, which are saved one by one below.
    remoteReference_ = stub.SaveData(owner_.GetData());
    for (int i = 0; i < owner_.PartCount(); ++i) {
        TDBGenericAccessBase& part = *owner_.Part(i);
        if (part.HasFlag(dbrfLocal) && !part.HasFlag(dbrfNotSaved)) {
            part.Handler().Save();
        }
    }
    // With no reference, empty or null, back from the server, the compound reads its data back
    // from the stub.
    if (remoteReference_.IsEmpty() || remoteReference_.IsNull()) {
        owner_.SetData(stub.GetData());
    }
    ClearNewRecordMarker();
    return true;
}
