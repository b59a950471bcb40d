// A module that floods the toolbar with position reports, 1,000 a second for 10 s: the toolbar
// keeps ticking, applies reports, handles clicks, shows no error and keeps the user's state.
#include <atomic>
#include <chrono>
#include <optional>
#include <set>
#include <thread>

#include "base/error.h"
#include "channel/messages.h"
#include "support/fault_watch.h"
#include "support/own_children.h"
#include "support/toolbar_fixture.h"

using namespace velmo;
using namespace std::chrono_literals;
using velmo::test::ToolbarUnderTest;

namespace {

constexpr std::int32_t kLength = 5400;
constexpr int kReports = 10'000;
constexpr auto kEvery = 1ms;

// The media player module on a thread of its own: it takes its release message and the open
// command like any module, reports its length, then writes a position report every millisecond
// whether or not the toolbar has taken the last one.
class FloodingModule {
  public:
    FloodingModule() : thread_([this] { Run(); }) {}
    ~FloodingModule() {
        stop_ = true;
        thread_.join();
    }
    FloodingModule(const FloodingModule&) = delete;
    FloodingModule& operator=(const FloodingModule&) = delete;

    bool Flooding() const { return flooding_; }
    bool Done() const { return done_; }
    int Written() const { return written_; }
    int Failed() const { return failed_; }

  private:
    void Run() {
        store_.Open();
        if (Open()) {
            Flood();
        }
        done_ = true;
    }

    // Takes every message for the module; after each open command reports the length once the
    // slot is free, and is open when the toolbar has taken that report.
    bool Open() {
        const std::string ours = std::string(kTagPlayer) + ".";
        const std::string open = ours + "File.Open:";
        bool reportDue = false;
        bool reported = false;
        const auto deadline = std::chrono::steady_clock::now() + 20s;
        while (!stop_ && std::chrono::steady_clock::now() < deadline) {
            const std::string text = Read();
            if (text.starts_with(ours)) {
                Write("");
                reportDue = reportDue || text.starts_with(open);
                reported = false;
            } else if (text.empty() && reportDue) {
                Write(LengthReport(kLength));
                reportDue = false;
                reported = true;
            } else if (text.empty() && reported) {
                return true;
            }
            std::this_thread::sleep_for(kEvery);
        }
        return false;
    }

    void Flood() {
        flooding_ = true;
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kReports && !stop_; ++i) {
            std::this_thread::sleep_until(start + i * kEvery);
            Write(PositionReport(std::int32_t(std::int64_t{i} * kLength / kReports)));
            ++written_;
        }
        flooding_ = false;
    }

    std::string Read() {
        try {
            return store_.Read("");
        } catch (const Error&) {
            ++failed_;
            return "?";
        }
    }
    void Write(const std::string& text) {
        try {
            store_.Write(text);
        } catch (const Error&) {
            ++failed_;
        }
    }

    MailboxStore store_;
    std::atomic<bool> stop_ = false;
    std::atomic<bool> flooding_ = false;
    std::atomic<bool> done_ = false;
    std::atomic<int> written_ = 0;
    std::atomic<int> failed_ = 0;
    std::thread thread_;
};

}  // namespace

class FaultsFloodTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void positionFloodLeavesTheToolbarResponsive();
};

void FaultsFloodTest::positionFloodLeavesTheToolbarResponsive() {
    // A live module for the toolbar to see; the thread below plays its part in the slot.
    std::optional<test::StandInModules> running;
    ToolbarUnderTest toolbar(
        [&](const test::ToolbarSandbox& sandbox) { running.emplace(sandbox.workFolder()); });
    test::ErrorLog errors;
    test::TickWatch ticks(*toolbar.form);
    FloodingModule module;

    toolbar.form->odOpenCanClose(toolbar.sandbox.workFolder() + QStringLiteral("/film.avi"));
    QTRY_COMPARE(int(toolbar.state().ActiveMode), int(mmVideo));
    QTRY_COMPARE_WITH_TIMEOUT(toolbar.state().MediaLength, kLength, 10000);
    QTRY_VERIFY(module.Flooding());
    GlyphLabel* repeat = toolbar.label("lbRepeat");
    QVERIFY(repeat->isEnabled());
    const test::UserState before = test::UserState::Of(toolbar.state());

    ticks.Restart();
    int clicks = 0;
    std::set<int> thumbPlaces;
    while (module.Flooding()) {
        const bool wasOn = toolbar.state().RepeatOn;
        QTest::mouseClick(repeat, Qt::LeftButton);
        ++clicks;
        QCOMPARE(toolbar.state().RepeatOn, !wasOn);
        QTest::qWait(250);
        thumbPlaces.insert(toolbar.image("imgSlider")->x());
    }
    const int ticksDuringFlood = ticks.Ticks();
    const qint64 longestGap = ticks.LongestGapMs();
    qInfo("%d reports written, %d ticks, longest gap %lld ms, thumb at %zu places, %d clicks",
          module.Written(), ticksDuringFlood, longestGap, thumbPlaces.size(), clicks);
    QTRY_VERIFY(module.Done());
    QCOMPARE(module.Failed(), 0);
    QCOMPARE(module.Written(), kReports);

    // 10 s hold about 300 ticks; a tenth of that, and no second without a tick, is plenty.
    QVERIFY2(ticksDuringFlood >= 30, qPrintable(QString::number(ticksDuringFlood)));
    QVERIFY2(longestGap < 1000, qPrintable(QString::number(longestGap)));
    QVERIFY2(thumbPlaces.size() >= 5, qPrintable(QString::number(thumbPlaces.size())));
    QVERIFY(clicks >= 10);

    // The flood is over: the last report is taken, and the next one too.
    QTRY_COMPARE(toolbar.sandbox.slot(), QString());
    toolbar.sandbox.setSlot(QStringLiteral("Tbx.File.Position:2700;"));
    QTRY_COMPARE(toolbar.image("imgSlider")->x(), 152);
    QCOMPARE(errors.texts, QStringList());
    QCOMPARE(test::ErrorLog::OpenBoxes(), 0);

    if (clicks % 2 != 0) {
        QTest::mouseClick(repeat, Qt::LeftButton);
    }
    test::VerifySameUserState(before, toolbar.state());
}

VELMO_TEST_MAIN(FaultsFloodTest)
#include "faults_flood_test.moc"
