// The slot replaced behind the toolbar's back by things that are not a message: the toolbar
// keeps ticking, shows one box per failure, keeps the user's state, never writes through a
// link, and takes messages again once the fault is gone.
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "support/fault_messages.h"
#include "support/fault_watch.h"
#include "support/toolbar_fixture.h"

using namespace velmo;
using namespace velmo::test::fault_texts;
using velmo::test::ToolbarUnderTest;
namespace fs = std::filesystem;

namespace {

const std::string kForeign = "Zyn.Object.Light:1;";

struct Places {
    fs::path root;
    fs::path velmo;
    fs::path slot;
    fs::path elsewhere;  // a file outside the config tree
    fs::path nowhere;    // a path that must never come into being
};

void PutBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::string Bytes(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

void Folder(const Places& at) {
    fs::remove(at.slot);
    fs::create_directory(at.slot);
}
void TenMebibytes(const Places& at) {
    PutBytes(at.slot, std::string(10 << 20, 'x'));
}
void BinaryGarbage(const Places& at) {
    std::string bytes(4096, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = char(i * 37 % 256);
    }
    PutBytes(at.slot, bytes);
}
void BytesWithoutNul(const Places& at) {
    std::string bytes;
    for (int i = 0; i < 1024; ++i) {
        bytes += char(1 + i * 53 % 255);
    }
    PutBytes(at.slot, bytes);
}
void Deleted(const Places& at) {
    fs::remove(at.slot);
}
void SectionDeleted(const Places& at) {
    fs::remove_all(at.velmo);
}
// The user's whole config folder, the slot's folders with it.
void ConfigDeleted(const Places& at) {
    fs::remove_all(at.velmo.parent_path().parent_path());
}
void NamedPipe(const Places& at) {
    fs::remove(at.slot);
    QVERIFY(::mkfifo(at.slot.c_str(), 0600) == 0);
}
// A socket node stays in the slot's place after its descriptor is closed; opening it fails.
void Socket(const Places& at) {
    fs::remove(at.slot);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    QVERIFY(at.slot.native().size() < sizeof address.sun_path);
    std::copy(at.slot.native().begin(), at.slot.native().end(), address.sun_path);
    QVERIFY(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0);
    ::close(fd);
}
void LinkElsewhere(const Places& at) {
    PutBytes(at.elsewhere, kForeign);
    fs::remove(at.slot);
    fs::create_symlink(at.elsewhere, at.slot);
}
void LinkToDevice(const Places& at) {
    fs::remove(at.slot);
    fs::create_symlink("/dev/zero", at.slot);
}
void DanglingLink(const Places& at) {
    fs::remove(at.slot);
    fs::create_symlink(at.nowhere, at.slot);
}
void RemoveFolder(const Places& at) {
    fs::remove(at.slot);
}

struct SlotFault {
    const char* name;
    void (*make)(const Places&);
    QString readError;           // raised on every tick while the fault lasts; empty: none
    QString writeError;          // raised by a click's write; empty: the write replaces the fault
    void (*fix)(const Places&);  // ends a fault that the write cannot end
};

const SlotFault kFaults[] = {
    {"folder", Folder, kInvalidData, kSetData, RemoveFolder},
    {"10 MiB file", TenMebibytes, kInvalidData, {}, nullptr},
    {"binary garbage", BinaryGarbage, kInvalidData, {}, nullptr},
    {"bytes without NUL", BytesWithoutNul, {}, {}, nullptr},
    {"deleted", Deleted, {}, {}, nullptr},
    {"section deleted", SectionDeleted, {}, {}, nullptr},
    {"config folder deleted", ConfigDeleted, {}, {}, nullptr},
    {"named pipe", NamedPipe, kInvalidData, {}, nullptr},
    {"socket", Socket, kGetData, {}, nullptr},
    {"link to a file elsewhere", LinkElsewhere, {}, {}, nullptr},
    {"link to a device", LinkToDevice, kInvalidData, {}, nullptr},
    {"dangling link", DanglingLink, {}, {}, nullptr},
};

// What a reader could change about the slot: what kind of node it is and what it holds.
struct SlotNode {
    fs::file_type type;
    std::string bytes;
    bool operator==(const SlotNode&) const = default;

    static SlotNode At(const fs::path& slot) {
        const fs::file_type type = fs::symlink_status(slot).type();
        return {type, type == fs::file_type::regular ? Bytes(slot) : std::string()};
    }
};

}  // namespace

class FaultsSlotTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void survivesAndRecovers_data();
    void survivesAndRecovers();
};

void FaultsSlotTest::survivesAndRecovers_data() {
    QTest::addColumn<int>("fault");
    for (std::size_t i = 0; i < std::size(kFaults); ++i) {
        QTest::newRow(kFaults[i].name) << int(i);
    }
}

void FaultsSlotTest::survivesAndRecovers() {
    QFETCH(int, fault);
    const SlotFault& row = kFaults[fault];

    ToolbarUnderTest toolbar;
    test::ErrorLog errors;
    test::TickWatch ticks(*toolbar.form);
    const fs::path slot = toolbar.sandbox.slotPath().toStdString();
    const fs::path root = slot.parent_path().parent_path().parent_path().parent_path();
    const Places at{root, slot.parent_path(), slot, root / "elsewhere", root / "nowhere"};

    // A module has reported its length: play and stop are armed.
    toolbar.sandbox.setSlot(QStringLiteral("Tbx.File.Length:5400;"));
    QTRY_COMPARE(toolbar.state().MediaLength, 5400);
    QTRY_COMPARE(toolbar.sandbox.slot(), QString());
    const test::UserState before = test::UserState::Of(toolbar.state());

    row.make(at);
    const SlotNode made = SlotNode::At(slot);
    ticks.Restart();
    QTRY_VERIFY(ticks.Ticks() >= 10);
    QVERIFY2(ticks.LongestGapMs() < 1000, qPrintable(QString::number(ticks.LongestGapMs())));
    if (row.readError.isEmpty()) {
        QCOMPARE(errors.texts, QStringList());
    } else {
        QVERIFY(errors.texts.size() >= 3);
        QCOMPARE(errors.texts.filter(row.readError).size(), errors.texts.size());
        QCOMPARE(test::OpenBoxesByText().value(row.readError), 1);
    }
    test::VerifyOneBoxPerFailure();
    // Reading leaves whatever is there alone, a message for someone else included.
    QVERIFY(SlotNode::At(slot) == made);

    QTest::mouseClick(toolbar.label("lbStop"), Qt::LeftButton);
    if (!row.writeError.isEmpty()) {
        QCOMPARE(errors.texts.last(), row.writeError);
        QCOMPARE(test::OpenBoxesByText().value(row.writeError), 1);
        row.fix(at);
        QTest::mouseClick(toolbar.label("lbStop"), Qt::LeftButton);
    }
    // The write put a private file of its own in the slot's place, and nothing anywhere else.
    QCOMPARE(int(fs::symlink_status(slot).type()), int(fs::file_type::regular));
    QCOMPARE(fs::status(slot).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    QCOMPARE(fs::status(at.velmo).permissions(), fs::perms::owner_all);
    QCOMPARE(toolbar.sandbox.slot(), kStop);
    QCOMPARE(
        QDir(QString::fromStdString(at.velmo)).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
        (QStringList{QStringLiteral("coma"), QStringLiteral("coma.lock")}));
    if (fs::exists(at.elsewhere)) {
        QCOMPARE(Bytes(at.elsewhere), kForeign);
    }
    QVERIFY(!fs::exists(at.nowhere));

    // Over: the next report is taken and applied, and nothing more goes wrong.
    const qsizetype failures = errors.texts.size();
    toolbar.sandbox.setSlot(QStringLiteral("Tbx.File.Position:2700;"));
    QTRY_COMPARE(toolbar.image("imgSlider")->x(), 152);
    QCOMPARE(toolbar.sandbox.slot(), QString());
    ticks.Restart();
    QTRY_VERIFY(ticks.Ticks() >= 5);
    QCOMPARE(errors.texts.size(), failures);
    test::VerifyOneBoxPerFailure();
    test::VerifySameUserState(before, toolbar.state());
    QCOMPARE(toolbar.state().PlayState, psStopped);
}

VELMO_TEST_MAIN(FaultsSlotTest)
#include "faults_slot_test.moc"
