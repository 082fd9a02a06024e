/*
 * Checks that messages queued from any thread reach scripts on the delivering thread once, in
 * order and without deadlock. Producers call QueueManagedMessage, which fills one shared queue;
 * SendMessage empties it, looks up each target object by name and hands the message to a receiver.
 * The receiver here records what it gets and can run a hook in the middle of delivery. Because the
 * queue is shared by all tests, the fixture drains it and creates the target object before each
 * one.
 */
#include "Runtime/Core/Log/LogCapture.h"
#include "Runtime/Objects/CreateGameObject.h"
#include "Runtime/Objects/DestroyObject.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Services/PluginMessageQueue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace
{
// Owns copies of its strings, so the records stay valid after the delivered messages and their
// target are gone.
struct DeliveredPluginMessage
{
    std::string object;
    std::string method;
    int kind;
    std::string text;
};

// Records what scripts would receive; a method named "Missing" has no receiver.
class RecordingPluginReceiver : public PluginMessageReceiver
{
  public:
    bool SendToScripts(GameObject& target, const char* methodName, const MessageArgument& argument) override
    {
        // Returning false is how a receiver says that no script has the method; delivery then logs
        // it and carries on with the next message.
        if (std::string(methodName) == "Missing")
            return false;
        delivered.push_back({target.GetName(), methodName, argument.kind, argument.text});
        // Runs after the record is stored and while delivery is still under way, so a message
        // queued by the hook is recorded behind the one that caused it.
        if (onDeliver)
            onDeliver(methodName);
        return true;
    }
    std::vector<DeliveredPluginMessage> delivered;
    std::function<void(const std::string&)> onDeliver;
};

class PluginMessageQueueTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        std::vector<PluginMessage> stale;
        // Takes whatever an earlier test left in the shared queue, since the tests count exact
        // deliveries.
        GetPluginMessageQueue().TakeAll(stale);
        // The messages address their target by this name, so it has to exist before anything is
        // delivered.
        m_Receiver = CreateGameObjectWithTransform("Receiver");
    }
    void TearDown() override { DestroyObjectImmediate(m_Receiver); }

    GameObject* m_Receiver = nullptr;
};
} // namespace

TEST_F(PluginMessageQueueTest, EightProducersKeepTheirOrderAndEveryMessageArrivesOnce)
{
    constexpr int kThreads = 8;
    constexpr int kPerThread = 2000;
    // Holds the threads back until all eight exist, so that they really compete for the queue
    // instead of running one after another.
    std::atomic<bool> go{false};
    std::vector<std::thread> producers;
    for (int t = 0; t < kThreads; ++t)
        producers.emplace_back(
            [t, &go]
            {
                while (!go.load())
                    std::this_thread::yield();
                for (int i = 0; i < kPerThread; ++i)
                {
                    // Encodes producer and sequence number, for example "3:17" for message 17 of
                    // thread 3, so the order can be checked afterwards.
                    const std::string text = std::to_string(t) + ":" + std::to_string(i);
                    QueueManagedMessage("Receiver", "OnAnswer", text.c_str());
                }
            });
    go = true;
    RecordingPluginReceiver receiver;
    // Delivery runs while the producers still queue; each pass takes what has arrived so far.
    for (int pass = 0; pass < 10000 && receiver.delivered.size() < size_t(kThreads * kPerThread); ++pass)
    {
        SendMessage(GetPluginMessageQueue(), receiver);
        if (pass % 64 == 0)
            std::this_thread::yield();
    }
    // All producers are joined before the first assertion that can leave the test, because
    // destroying a joinable thread ends the program. The delivery after the joins picks up what
    // arrived after the last pass.
    for (std::thread& producer : producers)
        producer.join();
    SendMessage(GetPluginMessageQueue(), receiver);

    ASSERT_EQ(receiver.delivered.size(), size_t(kThreads * kPerThread));
    // Holds the sequence number expected next from each thread. Messages of different threads may
    // mix freely, but after "3:0" the next one from thread 3 must be "3:1"; a gap, a repeat or a
    // swap stops the test. With the total of 16000 this shows that each message came exactly once.
    std::vector<int> next(kThreads, 0);
    for (const DeliveredPluginMessage& message : receiver.delivered)
    {
        EXPECT_EQ(message.kind, MessageArgument::kText);
        const size_t colon = message.text.find(':');
        const int thread = std::stoi(message.text.substr(0, colon));
        const int sequence = std::stoi(message.text.substr(colon + 1));
        ASSERT_EQ(sequence, next[thread]) << "thread " << thread;
        ++next[thread];
    }
    EXPECT_EQ(GetPluginMessageQueue().GetCount(), 0u);
}

TEST_F(PluginMessageQueueTest, DeliveryReportsMissingObjectsAndReceiversAndEmptiesTheQueue)
{
    LogCapture capture;
    // Six messages give three deliveries and three log lines. A failed one must not stop those
    // behind it, and the leading slash in "/Receiver" finds the same object.
    QueueManagedMessage("Receiver", "A", "first");
    QueueManagedMessage("Nobody", "A", "x");
    QueueManagedMessage("Receiver", "Missing", "y");
    QueueManagedMessage("Receiver", "B", "");
    QueueManagedMessage("/Receiver", "C", nullptr);
    QueueManagedMessage(nullptr, nullptr, "z");
    RecordingPluginReceiver receiver;
    SendMessage(GetPluginMessageQueue(), receiver);

    ASSERT_EQ(receiver.delivered.size(), 3u);
    EXPECT_EQ(receiver.delivered[0].method, "A");
    EXPECT_EQ(receiver.delivered[0].text, "first");
    EXPECT_EQ(receiver.delivered[1].method, "B");
    EXPECT_EQ(receiver.delivered[1].text, "");
    // A null text arrives as the empty string rather than crashing the producer.
    EXPECT_EQ(receiver.delivered[2].method, "C");
    EXPECT_EQ(receiver.delivered[2].text, "");
    const std::string console = capture.ConsoleText();
    EXPECT_NE(console.find("SendMessage: object Nobody not found!\n"), std::string::npos) << console;
    EXPECT_NE(console.find("SendMessage: object Receiver does not have receiver for function Missing!\n"),
              std::string::npos)
        << console;
    // Null names are treated as empty strings, hence the two spaces where the object name would
    // stand.
    EXPECT_NE(console.find("SendMessage: object  not found!\n"), std::string::npos) << console;

    // Messages that could not be delivered are dropped, not kept for another try, so a second pass
    // is silent.
    capture.Clear();
    SendMessage(GetPluginMessageQueue(), receiver);
    EXPECT_EQ(receiver.delivered.size(), 3u);
    EXPECT_EQ(capture.ConsoleText(), "");
}

TEST_F(PluginMessageQueueTest, MessagesQueuedDuringDeliveryArriveInTheSamePass)
{
    RecordingPluginReceiver receiver;
    receiver.onDeliver = [](const std::string& method)
    {
        if (method == "First")
            QueueManagedMessage("Receiver", "Second", "from the main thread");
    };
    QueueManagedMessage("Receiver", "First", "");
    // A single call has to deliver both, so it must look at the queue again after running the
    // hook. The hook reacts only to "First"; otherwise the messages would breed without end.
    SendMessage(GetPluginMessageQueue(), receiver);
    ASSERT_EQ(receiver.delivered.size(), 2u);
    EXPECT_EQ(receiver.delivered[1].method, "Second");
}

// A script that waits for a plug-in thread to queue its answer must not deadlock delivery.
TEST_F(PluginMessageQueueTest, AMethodWaitingForAProducerThreadDoesNotDeadlock)
{
    RecordingPluginReceiver receiver;
    receiver.onDeliver = [](const std::string& method)
    {
        if (method == "Wait")
        {
            std::thread producer([] { QueueManagedMessage("Receiver", "Answer", "done"); });
            // The join returns only once the other thread has queued its message. If delivery held
            // the queue's lock while calling the receiver, that thread would wait for the lock and
            // this one for the thread.
            producer.join();
        }
    };
    QueueManagedMessage("Receiver", "Wait", "");
    SendMessage(GetPluginMessageQueue(), receiver);
    ASSERT_EQ(receiver.delivered.size(), 2u);
    EXPECT_EQ(receiver.delivered[1].text, "done");
}

TEST_F(PluginMessageQueueTest, InactiveObjectsAreNotFound)
{
    LogCapture capture;
    // The object still exists, but the lookup skips it, so the log says "not found" rather than
    // naming a missing receiver.
    m_Receiver->Deactivate();
    QueueManagedMessage("Receiver", "A", "");
    RecordingPluginReceiver receiver;
    SendMessage(GetPluginMessageQueue(), receiver);
    EXPECT_TRUE(receiver.delivered.empty());
    EXPECT_NE(capture.ConsoleText().find("SendMessage: object Receiver not found!"), std::string::npos);
}
