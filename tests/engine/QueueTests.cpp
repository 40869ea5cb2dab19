/*
 * Checks the order in which time-sorted queues hand out their records, and what removal does to
 * that order. Records are built with only a name, given their time on insertion, then read back
 * either through Ordered(), which leaves them queued, or by popping until nothing is left. The
 * last test repeats the ordering check on the waiting line, where records also belong to customer
 * classes.
 */
#include <gtest/gtest.h>

#include "EngineFixtures.h"

namespace {

std::unique_ptr<TCustQueueObj> Named(const std::string& Name) {
    auto Record = std::make_unique<TCustQueueObj>();
    Record->JobName = Name;
    return Record;
}

// Empties the queue: PopFirst gives null once nothing is left, which ends the loop. Any check that
// needs the records still queued has to come before this call.
std::vector<std::string> Drain(TQueue& Queue) {
    std::vector<std::string> Names;
    while (auto Record = Queue.PopFirst()) Names.push_back(Record->JobName.Str());
    return Names;
}

TEST(Queue, EqualTimesComeOutNewestFirstAndTimesInOrder) {
    TQueue Queue;
    Queue.InsertByTime(Named("a"), 5);
    Queue.InsertByTime(Named("b"), 5);
    Queue.InsertByTime(Named("c"), 5);
    Queue.InsertByTime(Named("late"), 9);
    Queue.InsertByTime(Named("early"), 1);
    Queue.InsertByTime(Named("between"), 7);
    std::vector<std::string> Expected{"early", "c", "b", "a", "between", "late"};
    std::vector<std::string> Ordered;
    for (auto* Record : Queue.Ordered()) Ordered.push_back(Record->JobName.Str());
    EXPECT_EQ(Ordered, Expected);
    EXPECT_EQ(Drain(Queue), Expected);
}

TEST(Queue, EmptyQueueAndSingleRecord) {
    TQueue Queue;
    EXPECT_EQ(Queue.PopFirst(), nullptr);
    EXPECT_EQ(Queue.RemoveByName(*Named("x")), nullptr);
    Queue.InsertByTime(Named("x"), 3);
    EXPECT_EQ(Queue.Count(), 1u);
    // Named sets no time, so the 3 read here was stored in the record by InsertByTime.
    EXPECT_EQ(Queue.First()->EventTime, 3);
    Queue.FreeAll();
    EXPECT_TRUE(Queue.Empty());
}

TEST(Queue, RemoveByNameTakesTheOneNearestTheFront) {
    TQueue Queue;
    auto Front = Named("A    1");
    // The raw pointer is kept because Front is moved away below; it tells the two records of the
    // same name apart.
    auto* FrontPtr = Front.get();
    Queue.InsertByTime(Named("A    1"), 8);
    Queue.InsertByTime(std::move(Front), 2);
    Queue.InsertByTime(Named("B    1"), 4);
    auto Removed = Queue.RemoveByName(*Named("A    1"));
    EXPECT_EQ(Removed.get(), FrontPtr);
    EXPECT_EQ(Drain(Queue), (std::vector<std::string>{"B    1", "A    1"}));
}

TEST(Queue, RemovingAnyRecordKeepsTheRestInOrder) {
    // Removal from the middle of the heap must not disturb the order of the others.
    TQueue Queue;
    std::vector<TCustQueueObj*> Records;
    for (int I = 0; I < 50; ++I) {
        auto Record = Named(std::to_string(I));
        Records.push_back(Record.get());
        // 37 leaves 4 modulo 11, so the times run 0, 4, 8, 1, 5 and so on within 0 to 10, with
        // many ties.
        Queue.InsertByTime(std::move(Record), (I * 37) % 11);
    }
    // Indices 0, 3, ..., 48 go, which is 17 records and leaves 33.
    for (int I = 0; I < 50; I += 3) Queue.Remove(Records[static_cast<std::size_t>(I)]);
    double Last = -1;
    std::size_t Count = 0;
    while (auto Record = Queue.PopFirst()) {
        EXPECT_GE(Record->EventTime, Last);
        Last = Record->EventTime;
        ++Count;
    }
    EXPECT_EQ(Count, 50u - 17u);
}

TEST(WaitQueue, KeepsOneOrderAcrossLetters) {
    TCustomerClass A("A", "", TDistKind::Constant, 1, 0, 1, 0, 0, 0);
    TCustomerClass B("B", "", TDistKind::Constant, 1, 0, 1, 0, 0, 0);
    TWaitQueue Queue;
    auto Add = [&](TCustomerClass& Class, const std::string& Name, double Time) {
        auto Record = Named(Name);
        Record->JobClass = &Class;
        Queue.InsertByTime(std::move(Record), Time);
    };
    Add(A, "a1", 1);
    Add(B, "b1", 1);
    Add(A, "a2", 2);
    std::vector<std::string> Names;
    for (auto* Record : Queue.Ordered()) Names.push_back(Record->JobName.Str());
    // b1 went in after a1 at the same time, so it leads although its class differs.
    EXPECT_EQ(Names, (std::vector<std::string>{"b1", "a1", "a2"}));
    EXPECT_EQ(Queue.FirstOfLetter("A")->JobName.Str(), "a1");
    EXPECT_EQ(Queue.FirstOfLetter("C"), nullptr);
    EXPECT_EQ(Queue.PopFirst()->JobName.Str(), "b1");
    EXPECT_EQ(Queue.Count(), 2u);
}

}  // namespace
