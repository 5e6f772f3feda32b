/*
 * Tests records saved inside a transaction that the test opens itself through a TDBGenericQuery
 * and then ends with ReleaseCommit or ReleaseRollback. After a rollback, a record whose save was
 * undone must write its row or change again on its next save, under a key no other row takes.
 * After a commit it keeps what it saved. Further cases cover a record destroyed before the
 * rollback, a compound record, a value refused before writing, and a failed statement that leaves
 * the transaction good for a rollback only.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "record_support.h"
#include "support/raised_message.h"

// Records saved inside a transaction of the host's own: what they keep when the host
// commits it, and what they give up when it rolls it back, so that a key never reaches two
// rows and no change is lost.

namespace {

class HostTransactionTest : public RecordEngineTest {
protected:
    std::unique_ptr<TDBGenericQuery> BeginHostTransaction()
    {
        // The returned query holds the transaction open on the default session until it is
        // released with ReleaseCommit or ReleaseRollback.
        return std::make_unique<TDBGenericQuery>(alice->info, nullptr, true);
    }
    enum class End { Commit, Rollback };
    // Saves the record in a transaction of the host's, which the host then ends; whether
    // the save went through.
    bool SaveInHostTransaction(TDBGenericAccessBase& record, End end)
    {
        auto work = BeginHostTransaction();
        // The result is taken before the transaction ends, so a save that went through but was
        // rolled back still returns true.
        const bool saved = record.Save();
        if (end == End::Commit) {
            TDBGenericQuery::ReleaseCommit(work);
        } else {
            TDBGenericQuery::ReleaseRollback(work);
        }
        return saved;
    }
};

} // namespace

TEST_P(HostTransactionTest, ARecordSavedInARolledBackTransactionIsInsertedAgainBesideTheNextOne)
{
    auto first = alice->Loom();
    first->SetText("Name", "First");
    ASSERT_TRUE(SaveInHostTransaction(*first, End::Rollback));
    // The save answered true, yet the rollback took its row away.
    EXPECT_TRUE(Rows("SELECT ID FROM Looms").empty());

    auto second = alice->Loom();
    second->SetText("Name", "Second");
    ASSERT_TRUE(second->Save());
    // The first record inserts again after the second took a fresh key. The two keys differ, so
    // the rolled-back key is not handed to the second loom's row.
    ASSERT_TRUE(first->Save());

    EXPECT_NE(first->KeyValue(), second->KeyValue());
    EXPECT_EQ(Rows("SELECT Name FROM Looms ORDER BY Name"), (std::vector<std::string>{"First", "Second"}));
    EXPECT_EQ(Rows("SELECT Name FROM Looms WHERE ID = " + std::to_string(first->KeyValue())),
              std::vector<std::string>{"First"});
    EXPECT_EQ(Rows("SELECT Name FROM Looms WHERE ID = " + std::to_string(second->KeyValue())),
              std::vector<std::string>{"Second"});
    EXPECT_FALSE(alice->connection.InTransaction());
}

TEST_P(HostTransactionTest, AChangeSavedInARolledBackTransactionIsWrittenByTheNextSave)
{
    Db().Execute({"INSERT INTO Looms (ID, Name, Qty) VALUES (1, 'Warp', 1)"});
    auto loom = alice->Loom();
    ASSERT_TRUE(loom->Load(1));
    loom->SetText("Name", "Weft");
    // The rollback undoes the update in the table, while the record still holds Weft.
    ASSERT_TRUE(SaveInHostTransaction(*loom, End::Rollback));
    EXPECT_EQ(Rows("SELECT Name FROM Looms"), std::vector<std::string>{"Warp"});

    ASSERT_TRUE(loom->Save());
    // The record still remembers the change: the next save writes it under the same key 1 as an
    // update, with no new row.
    EXPECT_EQ(loom->KeyValue(), 1);
    EXPECT_EQ(Rows("SELECT ID, Name FROM Looms"), std::vector<std::string>{"1|Weft"});
}

TEST_P(HostTransactionTest, ACommittedTransactionKeepsWhatItsRecordsSaved)
{
    auto loom = alice->Loom();
    loom->SetText("Name", "Kept");
    ASSERT_TRUE(SaveInHostTransaction(*loom, End::Commit));
    const int key = loom->KeyValue();
    // After the commit the record holds a real key, drawn in that transaction.
    ASSERT_GT(key, 0);
    // A later transaction that rolls back without this record's work takes nothing from it.
    auto work = BeginHostTransaction();
    work->SQL().Add("UPDATE Looms SET Qty = 5");
    work->ExecSQL();
    TDBGenericQuery::ReleaseRollback(work);
    // A rollback of work that did not touch this record leaves its key alone. So the next save
    // updates the same row instead of inserting a second one.
    EXPECT_EQ(loom->KeyValue(), key);
    loom->SetText("Name", "Changed");
    ASSERT_TRUE(loom->Save());
    EXPECT_EQ(Rows("SELECT ID, Name FROM Looms"), std::vector<std::string>{std::to_string(key) + "|Changed"});
}

TEST_P(HostTransactionTest, ARecordGoneBeforeTheRollbackAndACompoundSavedInsideAreBothHandled)
{
    auto work = BeginHostTransaction();
    auto set = alice->LoomSet();
    dynamic_cast<TDBGenericAccessInternal&>(*set->Part(0)).SetText("Name", "Set loom");
    dynamic_cast<TDBGenericAccessInternal&>(*set->Part(1)).SetText("Name", "Set order");
    ASSERT_TRUE(set->Save());
    {
        auto gone = alice->Loom();
        gone->SetText("Name", "Gone");
        // The record is saved and then destroyed while the transaction is still open; the rollback
        // that follows must cope with that.
        ASSERT_TRUE(gone->Save());
    }
    TDBGenericQuery::ReleaseRollback(work);
    EXPECT_TRUE(Rows("SELECT ID FROM Looms").empty());
    EXPECT_TRUE(Rows("SELECT ID FROM Orders").empty());

    auto other = alice->Loom();
    other->SetText("Name", "Other");
    ASSERT_TRUE(other->Save());
    // Both parts of the compound are written again after the rollback. The loom's key differs from
    // the one that the Other loom drew meanwhile.
    ASSERT_TRUE(set->Save());
    EXPECT_NE(set->Part(0)->KeyValue(), other->KeyValue());
    EXPECT_EQ(Rows("SELECT Name FROM Looms ORDER BY Name"), (std::vector<std::string>{"Other", "Set loom"}));
    EXPECT_EQ(Rows("SELECT Name FROM Orders"), std::vector<std::string>{"Set order"});
}

TEST_P(HostTransactionTest, ACompoundSaveRefusedForAValueOfItsLastPartWritesNoneOfItsParts)
{
    auto work = BeginHostTransaction();
    auto set = alice->LoomSet();
    dynamic_cast<TDBGenericAccessInternal&>(*set->Part(0)).SetText("Name", "Set loom");
    dynamic_cast<TDBGenericAccessInternal&>(*set->Part(1)).SetInteger("Qty", 3000000000);
    // The last part's Qty is beyond the INT range, so the whole compound is refused naming the
    // field. Even after the commit, no loom row of the first part exists.
    EXPECT_NE(fw::LowerCase(FailureOf([&] { set->Save(); }).All).find("<qty>"), std::string::npos);
    TDBGenericQuery::ReleaseCommit(work);
    EXPECT_TRUE(Rows("SELECT ID FROM Looms").empty());
}

TEST_P(HostTransactionTest, AChangeMadeAfterASaveThatWasRolledBackIsWrittenWithTheChangeBeforeIt)
{
    Db().Execute({"INSERT INTO Looms (ID, Name, Qty) VALUES (1, 'Warp', 1)"});
    auto loom = alice->Loom();
    ASSERT_TRUE(loom->Load(1));
    loom->SetText("Name", "Weft");
    auto work = BeginHostTransaction();
    ASSERT_TRUE(loom->Save());
    loom->SetInteger("Qty", 7);
    // Qty was set after the save and before the rollback. The next save must write it together
    // with the rolled-back Name change.
    TDBGenericQuery::ReleaseRollback(work);
    EXPECT_EQ(Rows("SELECT Name, Qty FROM Looms"), std::vector<std::string>{"Warp|1"});
    ASSERT_TRUE(loom->Save());
    EXPECT_EQ(Rows("SELECT Name, Qty FROM Looms"), std::vector<std::string>{"Weft|7"});
}

TEST_P(HostTransactionTest, AfterAFailedStatementEveryLaterWriteIsRefusedAndOnlyARollbackEndsTheTransaction)
{
    auto work = BeginHostTransaction();
    auto first = alice->Loom();
    first->SetText("Name", "First");
    ASSERT_TRUE(first->Save());
    auto negative = alice->Loom();
    negative->SetInteger("Qty", -1);
    // Qty -1 breaks the CHECK on the column, giving code 20, and the connection marks the
    // transaction as failed.
    EXPECT_EQ(FailureOf([&] { negative->Save(); }).Code, 20) << "the CHECK on Qty";
    EXPECT_TRUE(alice->connection.TransactionFailed());

    const std::string refusal = "a statement of this transaction failed: it can only be rolled back";
    auto third = alice->Loom();
    third->SetInteger("Qty", 3);
    // Refused at its first statement: on SQLite the key draw, which joins the transaction;
    // on PostgreSQL the insert (the registry has a connection of its own there).
    const FirstRecord refused = FailureOf([&] { third->Save(); });
    EXPECT_NE(refused.All.find(refusal), std::string::npos) << refused.All;
    // So is a save whose value its column would refuse: the transaction is what the host must mend.
    third->SetInteger("Qty", 3000000000);
    // The refusal for the failed transaction is given even for a value beyond the column's range,
    // instead of the range message.
    const FirstRecord beyond = FailureOf([&] { third->Save(); });
    EXPECT_NE(beyond.All.find(refusal), std::string::npos) << beyond.All;
    third->SetInteger("Qty", 3);
    work->SQL().Add("UPDATE Looms SET Qty = 5");
    // A plain statement on the host's own query is refused with the same text, raised as
    // EDatabaseError.
    EXPECT_NE(RaisedMessage<fw::db::EDatabaseError>([&] { work->ExecSQL(); }).find(refusal), std::string::npos);

    // The commit throws, yet no transaction is left open, and the first loom's insert is gone with
    // it.
    EXPECT_ANY_THROW(TDBGenericQuery::ReleaseCommit(work)) << "the commit is refused";
    EXPECT_FALSE(alice->connection.InTransaction());
    EXPECT_TRUE(Rows("SELECT ID FROM Looms").empty());
    // The next transaction writes again.
    ASSERT_TRUE(SaveInHostTransaction(*third, End::Commit));
    EXPECT_EQ(Rows("SELECT Qty FROM Looms"), std::vector<std::string>{"3"});
}

// Instantiates each TEST_P of the fixture on both engines.
TAVELIN_ON_BOTH_ENGINES(HostTransactionTest);
