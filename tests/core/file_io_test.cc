// Files: fileid completion, finding files, errno mapping, loading, and saving that
// never damages the disk copy (temp-and-rename, links, limits, read-only places).
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <random>

#include "editor/core/break_flag.hh"
#include "editor/core/file_channel.hh"
#include "editor/core/file_load.hh"
#include "editor/core/file_lock.hh"
#include "editor/core/file_save.hh"
#include "editor/core/fileid.hh"
#include "editor/core/messages.hh"
#include "editor/core/os_errors.hh"
#include "tests/core/store_fixture.hh"

namespace virno {
namespace {

using test::read_bytes;
using test::write_bytes;
using ::testing::ElementsAre;

std::string cwd() {
    char buf[4096];
    return getcwd(buf, sizeof buf);
}

// The table fixes how the parts a user leaves out are filled in. kPatternInRing takes a missing
// directory from the current directory, while kPatternSave takes it from the reference: "new.c"
// against /r/old.txt gives /r/new.c. An "=" stands for the reference's name part, so "=.c" becomes
// old.c.
TEST(Fileid, CompletesFromPatternAndReference) {
    struct Case {
        const char* typed;
        FileidPattern pattern;
        const char* reference;
        // With this set, a name without an extension borrows the reference's one: "x" becomes
        // x.txt. A trailing dot declines it and is itself dropped, so "x." becomes plain x.
        bool defext;
        std::string full;
    };
    const std::string here = cwd();
    const Case cases[] = {
        {"notes.txt", kPatternFirst, "", false, here + "/notes.txt"},
        {"/a/b/c.d", kPatternFirst, "", false, "/a/b/c.d"},
        {"sub/./x", kPatternFirst, "", false, here + "/sub/x"},
        {"x", kPatternInRing, "/r/old.txt", false, here + "/x"},
        {"x", kPatternInRing, "/r/old.txt", true, here + "/x.txt"},
        {"x.", kPatternInRing, "/r/old.txt", true, here + "/x"},
        {"=.c", kPatternInRing, "/r/old.txt", false, here + "/old.c"},
        {"new.c", kPatternSave, "/r/old.txt", false, "/r/new.c"},
        {"=/new", kPatternSave, "/r/old.txt", false, "/r/new"},
        {".profile", kPatternSave, "/r/old.txt", false, "/r/.profile"},
        {"/d//e/", kPatternSave, "/r/old.txt", false, "/d/e/old.txt"},
    };
    for (const Case& c : cases) {
        std::string out;
        ASSERT_EQ(complete_fileid(c.typed, c.pattern, c.reference, c.defext, out), 0) << c.typed;
        EXPECT_EQ(out, c.full) << c.typed;
    }
    std::string out;
    // An empty name has nothing to complete when there is no reference either. The 300-byte name
    // exceeds the 255 bytes Linux file systems usually allow for one path component. Both give
    // error 7.
    EXPECT_EQ(complete_fileid("", kPatternFirst, "", false, out), 7);
    EXPECT_EQ(complete_fileid(std::string(300, 'n'), kPatternFirst, "", false, out), 7);
}

// ".." goes back over a real directory, so that one file has one fileid; after a
// symbolic link it stays (the kernel decides where it leads), and so does a
// ".." after a name that is not there.
TEST(Fileid, DotDotAfterARealDirectoryIsResolved) {
    test::TempDir d;
    const std::string base = d.dir();
    mkdir(d.path("dir").c_str(), 0755);
    mkdir(d.path("dir/sub").c_str(), 0755);
    mkdir(d.path("far").c_str(), 0755);
    // The link leads to a sibling of dir, so the kernel takes dir/ln/.. to the base directory, not
    // to dir. Cutting the text "ln/.." away would turn base/m.txt into base/dir/m.txt, another
    // file, and that is why the expected fileid keeps it.
    ASSERT_EQ(symlink(d.path("far").c_str(), d.path("dir/ln").c_str()), 0);
    const std::pair<std::string, std::string> cases[] = {
        {base + "/dir/sub/../m.txt", base + "/dir/m.txt"},
        {base + "/dir/sub/../../dir/m.txt", base + "/dir/m.txt"},
        {base + "/dir/./sub/.././m.txt", base + "/dir/m.txt"},
        {base + "/dir/ln/../m.txt", base + "/dir/ln/../m.txt"},
        {base + "/dir/none/../m.txt", base + "/dir/none/../m.txt"},
        {"/../m.txt", "/m.txt"},
    };
    for (const auto& [typed, full] : cases) {
        std::string out;
        ASSERT_EQ(complete_fileid(typed, kPatternFirst, "", false, out), 0) << typed;
        EXPECT_EQ(out, full) << typed;
    }
}

TEST(Fileid, FindsAlongTheSearchPathAndReportsBadPlaces) {
    test::TempDir d;
    mkdir(d.path("bin").c_str(), 0755);
    write_bytes(d.path("bin/tool.cfg"), "x\n");
    mkdir(d.path("adir").c_str(), 0755);
    // The first entry does not exist, so the search has to pass over it and go on to bin.
    // find_file is given the name of the variable, not its value.
    setenv("VIRNO_TEST_PATH", (d.path("none") + ":" + d.path("bin")).c_str(), 1);
    FoundFile found;
    // A false return means no error, not that a file was found; found.exists tells the two apart.
    // A caller must look at both, since a name that is nowhere on the path also succeeds, as a new
    // file.
    EXPECT_FALSE(find_file("tool.cfg", kPatternFirst, "", false, "VIRNO_TEST_PATH", found));
    EXPECT_TRUE(found.exists);
    EXPECT_EQ(found.name, d.path("bin/tool.cfg"));
    mkdir(d.path("bin/sub").c_str(), 0755);
    write_bytes(d.path("bin/sub/deep.cfg"), "y\n");
    // A directory part in the name does not switch the search off: "sub/deep.cfg" is tried below
    // each path entry. Only the explicit "./" in the next case does that here.
    EXPECT_FALSE(find_file("sub/deep.cfg", kPatternFirst, "", false, "VIRNO_TEST_PATH", found));
    EXPECT_EQ(found.name, d.path("bin/sub/deep.cfg"));
    EXPECT_FALSE(find_file("./tool.cfg", kPatternFirst, "", false, "VIRNO_TEST_PATH", found));
    EXPECT_FALSE(found.exists);                  // "./" asks for this directory only
    // Not on the path when searching is off: a new file in the current directory.
    EXPECT_FALSE(find_file("tool.cfg", kPatternFirst, "", false, "off", found));
    EXPECT_FALSE(found.exists);
    EXPECT_EQ(found.name, cwd() + "/tool.cfg");
    EXPECT_EQ(find_file(d.path("adir"), kPatternFirst, "", false, "off", found).number, 8);
    // A missing directory is kept apart from a missing file: the second is no error here, the
    // first is 10. The case after it puts a regular file where a directory is needed and gets the
    // same 10.
    EXPECT_EQ(find_file(d.path("no/such/x"), kPatternFirst, "", false, "off", found).number, 10);
    EXPECT_EQ(find_file(d.path("bin/tool.cfg/x"), kPatternFirst, "", false, "off", found).number, 10);
}

TEST(OsErrors, MapErrnoToTheErrorTable) {
    // Several errno values share one number, so the number alone cannot be turned back into an
    // errno: EACCES, EPERM and EISDIR are all 8, and a full disk and a file over its size limit
    // are both 57.
    const std::pair<int, int> rows[] = {{ENOENT, 9},  {ENOTDIR, 10}, {EMFILE, 11}, {EACCES, 8},
                                        {EPERM, 8},   {EISDIR, 8},   {ENOMEM, 30}, {EXDEV, 14},
                                        {EROFS, 52},  {ENOSPC, 57},  {EFBIG, 57},  {EIO, 56},
                                        {EBADMSG, 151}};
    for (auto [err, number] : rows) EXPECT_EQ(error_from_errno(err), number) << err;
    EXPECT_EQ(file_error(ENOENT, "/x").operand, "/x");
    // For this errno the operand carries the errno's name and system text in place of the path, so
    // the message still says what went wrong.
    EXPECT_EQ(file_error(EBADMSG, "/x").operand, "EBADMSG (Bad message)");
}

// A ring of one file read from `path`.
class FileTest : public test::EditorTest {
protected:
    // The ring is reached through free functions such as current_file() and does not belong to the
    // fixture, so files left in it would still be there for the next test.
    void TearDown() override { clear_ring(); }

    // Adds the file, lets `set` change its settings, then loads it. The hook must run in between,
    // because settings such as tabsin act while the bytes are read. The method returns a value, so
    // it can only use EXPECT, not ASSERT. Its name hides the system call inside the fixture, which
    // is why one test writes ::open.
    LoadOutcome open(const std::string& path, std::function<void(FileSettings&)> set = {}) {
        EXPECT_EQ(add_file_to_ring(path, false), 0);
        if (set) set(current_file().settings);
        return load_current_file();
    }
    test::TempDir d;
};

TEST_F(FileTest, LoadsLinesAndReportsNewAndTruncated) {
    // One file with three kinds of line end: CR LF, a lone LF, and none after the last line. The
    // tab in front of "two" reaches to the first stop and so becomes eight blanks.
    write_bytes(d.path("a.txt"), "one\r\n\ttwo\nthree");
    LoadOutcome out = open(d.path("a.txt"), [](FileSettings& s) { s.tabsin = TabsIn::On; });
    ASSERT_FALSE(out.error);
    EXPECT_FALSE(out.new_file);
    EXPECT_EQ(current_file().load_state, LoadState::Loaded);
    EXPECT_THAT(test::all_lines(), ElementsAre("one", "        two", "three"));
    EXPECT_TRUE(at_range_top());
    EXPECT_FALSE(current_file().changed);
    EXPECT_FALSE(load_current_file().error);   // a second load reads nothing again
    EXPECT_EQ(current_file().lines, 3);

    std::string wide(600, 'w');
    write_bytes(d.path("tabs.txt"), "\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\tx\n" + wide + "\n");
    out = open(d.path("tabs.txt"), [](FileSettings& s) { s.tabsin = TabsIn::On; });
    EXPECT_EQ(out.truncated, 1);
    EXPECT_EQ(current_file().lines, 3);     // the 600-byte line became two

    out = open(d.path("missing.txt"));
    EXPECT_FALSE(out.error);
    EXPECT_TRUE(out.new_file);
    mkdir(d.path("dir").c_str(), 0755);
    // A missing file loads without error as a new one, but a directory is a failure. The entry is
    // not taken out of the ring: it stays current in the state Failed.
    out = open(d.path("dir"));
    EXPECT_EQ(out.error.number, 8);
    EXPECT_EQ(current_file().load_state, LoadState::Failed);
}

TEST_F(FileTest, TenMegabytesRoundTripByteForByte) {
    // The fixed seed gives the same bytes on each run, so a failure can be repeated.
    std::mt19937 rng(42);
    std::string bytes;
    while (bytes.size() < 10'000'000) {
        size_t len = rng() % 500;
        for (size_t i = 0; i < len; ++i) {
            char c = static_cast<char>(rng() % 256);
            // These three bytes would not come back as part of a line: LF and CR can end one, and
            // 26 is Ctrl-Z, which can be taken as an end-of-file mark. All other values, NUL
            // included, must survive.
            if (c == '\n' || c == '\r' || c == 26) c = ' ';
            bytes.push_back(c);
        }
        bytes.push_back('\n');
    }
    write_bytes(d.path("big"), bytes);
    // Random lines can end in blanks, which a save strips unless trailing is on; the comparison
    // would then fail for a reason that has nothing to do with lost bytes.
    ASSERT_FALSE(open(d.path("big"), [](FileSettings& s) { s.trailing = Trailing::On; }).error);
    goto_line(1);
    ASSERT_EQ(replace_line(test::current_text(), true), 0);  // a change, the same text
    ASSERT_FALSE(save_file(SaveMode::Check));
    // Comparing inside EXPECT_TRUE keeps a failure from printing two strings of ten megabytes
    // each.
    EXPECT_TRUE(read_bytes(d.path("big")) == bytes);
}

TEST_F(FileTest, IndentedLinesAreWrittenWhole) {
    // Blanks in front, behind and alone on a line, with one run of 300. With trailing off, "b  "
    // loses its two blanks and the line of eight blanks becomes empty, but the indents before "a"
    // and "b" stay in both modes. The tab stays a tab because tabsin is not set.
    const std::string text = "    a\n" + std::string(300, ' ') + "b  \n        \n\tc\n";
    for (Trailing t : {Trailing::Off, Trailing::On}) {
        write_bytes(d.path("i.txt"), text);
        ASSERT_FALSE(open(d.path("i.txt"), [&](FileSettings& s) { s.trailing = t; }).error);
        goto_line(1);
        ASSERT_EQ(replace_line("    a", true), 0);
        ASSERT_FALSE(save_file(SaveMode::Check));
        EXPECT_EQ(read_bytes(d.path("i.txt")),
                  t == Trailing::On ? text : "    a\n" + std::string(300, ' ') + "b\n\n\tc\n");
        // The next turn must read the rewritten file again under its own setting, so the entry of
        // this turn has to go.
        remove_current_file();
    }
}

TEST_F(FileTest, SaveChecksExistingFilesAndTimestamps) {
    write_bytes(d.path("a.txt"), "a\n");
    write_bytes(d.path("other.txt"), "other\n");
    ASSERT_FALSE(open(d.path("a.txt")).error);
    goto_line(1);
    ASSERT_EQ(insert_line("b", 0, 0), 0);
    // The bare name is completed against the file being edited, not the current directory, so it
    // meets the other.txt beside a.txt. An existing file that is not the one loaded is refused
    // with 31 and left as it was.
    EXPECT_EQ(save_file(SaveMode::Check, "other.txt").number, 31);
    EXPECT_EQ(read_bytes(d.path("other.txt")), "other\n");

    // Another program changes the disk copy: SAVE refuses, SSAVE writes.
    write_bytes(d.path("a.txt"), "changed elsewhere\n");
    // The rewrite could fall within the same clock tick as the load, leaving the timestamp equal.
    // Moving the modification time five seconds ahead makes the change visible for certain;
    // UTIME_OMIT leaves the access time alone.
    struct timespec later[2] = {{0, UTIME_OMIT}, {time(nullptr) + 5, 0}};
    utimensat(AT_FDCWD, d.path("a.txt").c_str(), later, 0);
    EXPECT_EQ(save_file(SaveMode::Check).number, 138);
    EXPECT_EQ(read_bytes(d.path("a.txt")), "changed elsewhere\n");
    ASSERT_FALSE(save_file(SaveMode::Force));
    EXPECT_EQ(read_bytes(d.path("a.txt")), "a\nb\n");
    EXPECT_EQ(current_file().save_alterations, 0);
    // This holds only if a save also renews the remembered timestamp. With the one from the load
    // still in place, the check would end in 138 again.
    EXPECT_FALSE(save_file(SaveMode::Check));  // its own save is no change

    // All lines deleted: the disk copy stays.
    while (current_file().lines) {
        goto_line(1);
        delete_line();
    }
    EXPECT_FALSE(save_file(SaveMode::Check));
    EXPECT_EQ(read_bytes(d.path("a.txt")), "a\nb\n");
}

TEST_F(FileTest, SaveKeepsModeAttributesLinksAndMakesBackups) {
    const std::string p = d.path("keep.txt");
    write_bytes(p, "old\n");
    chmod(p.c_str(), 0640);
    // The temporary directory must lie on a file system that takes user attributes; elsewhere the
    // test stops here.
    ASSERT_EQ(setxattr(p.c_str(), "user.colour", "blue", 4, 0), 0);
    ASSERT_EQ(setxattr(p.c_str(), "user.LONGNAME", "Keep me", 7, 0), 0);
    symlink("keep.txt", d.path("link.txt").c_str());
    // The file is opened through the link, so its fileid ends in link.txt although the text lives
    // in keep.txt. The save has to follow the link for the text, yet take the backup's name from
    // the fileid.
    ASSERT_FALSE(open(d.path("link.txt"), [](FileSettings& s) { s.backup = BackupMode::Keep; }).error);
    goto_line(1);
    ASSERT_EQ(replace_line("new", true), 0);
    ASSERT_FALSE(save_file(SaveMode::Check));

    struct stat st;
    ASSERT_EQ(lstat(d.path("link.txt").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));              // the link still leads to the file
    EXPECT_EQ(read_bytes(p), "new\n");
    ASSERT_EQ(stat(p.c_str(), &st), 0);
    // The mask drops the file type bits and keeps the permissions. A file put in place by a rename
    // is a new one, so 0640 survives only if the save carries it over.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    // The zero fill ends the string: getxattr stores the four bytes of "blue" and adds no
    // terminator.
    char value[16] = {};
    EXPECT_EQ(getxattr(p.c_str(), "user.colour", value, sizeof value), 4);
    EXPECT_STREQ(value, "blue");
    EXPECT_EQ(read_bytes(d.path("link.bak")), "old\n");   // named after the name edited
    // The long name stays with the file, not with its backup.
    EXPECT_EQ(getxattr(p.c_str(), "user.LONGNAME", value, sizeof value), 7);
    EXPECT_EQ(getxattr(d.path("link.bak").c_str(), "user.LONGNAME", value, sizeof value), -1);
    ASSERT_EQ(current_file().disk.attributes.size(), 2u);

    // A file with a second hard link: both names see the new text.
    link(p.c_str(), d.path("twin.txt").c_str());
    ASSERT_EQ(replace_line("newer", true), 0);
    ASSERT_FALSE(save_file(SaveMode::Check));
    EXPECT_EQ(read_bytes(d.path("twin.txt")), "newer\n");
    // Each save replaces the backup with the text it is about to overwrite, so after the second
    // save it holds "new" and no longer "old".
    EXPECT_EQ(read_bytes(d.path("link.bak")), "new\n");
    // No temporary files are left behind.
    int entries = 0;
    for (auto& e : std::filesystem::directory_iterator(d.dir())) {
        ++entries;
        EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
    }
    // The four are keep.txt, link.txt, link.bak and twin.txt.
    EXPECT_EQ(entries, 4);
}

TEST_F(FileTest, BackupTempAndAutosaveCopies) {
    write_bytes(d.path("t.c"), "x\n");
    ASSERT_FALSE(open(d.path("t.c"), [](FileSettings& s) { s.backup = BackupMode::Temp; }).error);
    goto_line(1);
    ASSERT_EQ(insert_line("y", 0, 0), 0);
    // Autosave writes to a file of its own, t.aus, and must leave t.c alone until a real save.
    // That save then makes the copy needless and removes it, along with the backup, which
    // BackupMode::Temp does not keep afterwards.
    ASSERT_FALSE(autosave_current_file());
    EXPECT_EQ(read_bytes(d.path("t.aus")), "x\ny\n");
    EXPECT_EQ(read_bytes(d.path("t.c")), "x\n");
    ASSERT_FALSE(save_file(SaveMode::Check));
    EXPECT_FALSE(std::filesystem::exists(d.path("t.bak")));
    EXPECT_FALSE(std::filesystem::exists(d.path("t.aus")));   // gone after the save
    EXPECT_EQ(read_bytes(d.path("t.c")), "x\ny\n");
}

// Runs fn in a child process, optionally as an unprivileged user, and returns its
// exit status (fn's result).
int in_child(std::function<int()> fn, bool unprivileged = false) {
    pid_t pid = fork();
    if (pid == 0) {
        if (unprivileged && geteuid() == 0) {
            // The group goes first: once the user id is given up, the process may no longer change
            // its group. 200 marks a child that could not drop its rights.
            if (setgid(65534) != 0 || setuid(65534) != 0) _exit(200);
        }
        // _exit ends the child on the spot; returning would let it carry on with the test runner
        // beside its parent.
        _exit(fn());
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 300;
}

TEST_F(FileTest, FileSizeLimitFailsTheSaveAndKeepsTheOldFile) {
    const std::string p = d.path("limit.txt");
    std::string old(10000, 'o');
    old += "\n";
    write_bytes(p, old);
    ASSERT_FALSE(open(p).error);
    goto_line(1);
    // A hundred lines of 201 bytes on top of 10,001 old ones make about 30 KB, far over the limit
    // of 4096 bytes set in the child.
    for (int i = 0; i < 100; ++i) ASSERT_EQ(insert_line(std::string(200, 'n'), 0, 0), 0);
    int rc = in_child([] {
        struct rlimit lim = {4096, 4096};
        // Writing past this limit raises SIGXFSZ, whose default action kills the process. A save
        // that did not guard against it would show up as 300 from in_child; 57 needs the write to
        // fail with EFBIG instead.
        setrlimit(RLIMIT_FSIZE, &lim);
        return save_file(SaveMode::Check).number;
    });
    EXPECT_EQ(rc, 57);
    EXPECT_EQ(read_bytes(p), old);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(d.dir()),
                            std::filesystem::directory_iterator()), 1);
}

// A failed write into a hard-linked file puts every old byte back where it was.
TEST_F(FileTest, FileSizeLimitInPlaceRestoresTheOldBytesFromTheStart) {
    const std::string p = d.path("x.txt");
    std::string old;
    // The old text takes 18 + 270 + 804 = 1092 bytes and the lines added below take 1090, together
    // 2182. Under a limit of 2048 the write gets most of the way before it fails, while the old
    // text alone still fits and can be put back.
    for (int i = 1; i <= 300; ++i) old += std::to_string(i) + "\n";
    write_bytes(p, old);
    ASSERT_EQ(link(p.c_str(), d.path("x.link").c_str()), 0);
    ASSERT_FALSE(open(p).error);
    goto_line(300);
    for (int i = 0; i < 300; ++i) ASSERT_EQ(insert_line(std::to_string(i), 0, 0), 0);
    int rc = in_child([] {
        struct rlimit lim = {2048, 2048};
        setrlimit(RLIMIT_FSIZE, &lim);
        return save_file(SaveMode::Check).number;
    });
    EXPECT_EQ(rc, 57);
    // Both the position and the length count here: the bytes have to go back from offset 0, and
    // whatever the failed write added past 1092 has to be cut off. The size in the message tells
    // the two mistakes apart.
    EXPECT_TRUE(read_bytes(p) == old) << read_bytes(p).size() << " bytes";
    EXPECT_TRUE(read_bytes(d.path("x.link")) == old);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(d.dir()),
                            std::filesystem::directory_iterator()), 2);
}

// What killed saves leave: temporaries nobody holds go at the next save; copies of
// the old text are kept and named when the file is opened or saved.
std::vector<std::string>& console() {
    static std::vector<std::string> lines;
    return lines;
}

TEST_F(FileTest, LeftoversOfKilledSavesAreRemovedOrNamed) {
    MessageHost host;
    host.write_console = [](std::string_view line) { console().emplace_back(line); };
    set_message_host(host);
    set_noscreen(true);
    const std::string p = d.path("x.txt");
    write_bytes(p, "old\n");
    // Both names have the form a save gives its temporaries: a dot, the file's name, eight hex
    // digits, "tmp". They differ only in that someone holds a lock on the second.
    const std::string stale = d.path(".x.txt.0123abcd.tmp"), held = d.path(".x.txt.4567cdef.tmp");
    // Near misses, each wrong in one point: a further suffix, seven digits instead of eight,
    // another file's name, and a "z" among the digits. Cleaning up must not touch them, since they
    // may belong to someone else.
    const std::vector<std::string> kept = {d.path(".x.txt.0123abcd.tmp.keep"), d.path(".x.txt.0123abc.tmp"),
                                           d.path(".y.txt.0123abcd.tmp"), d.path(".x.txt.0123abcz.tmp")};
    for (const std::string& n : kept) write_bytes(n, "?");
    write_bytes(stale, "half");
    write_bytes(held, "busy");
    int holder = ::open(held.c_str(), O_RDONLY);
    // An flock belongs to the open file description, not to the process, so a save in this same
    // process that opens the file anew finds it locked. The descriptor must stay open until the
    // checks are done, because closing it frees the lock.
    ASSERT_EQ(flock(holder, LOCK_EX), 0);   // a save of another editor, running
    const std::string old_text = d.path(".x.txt.89abcdef.oldtext");
    write_bytes(old_text, "older\n");

    console().clear();
    ASSERT_EQ(add_file_to_ring(p, false), 0);
    ASSERT_EQ(load_current_file_reporting(), 0);
    const std::string said = "The old text of " + p + " from an interrupted save is in " + old_text;
    EXPECT_THAT(console(), ElementsAre(said));
    goto_line(1);
    ASSERT_EQ(replace_line("new", true), 0);
    ASSERT_FALSE(save_file(SaveMode::Check));
    // The notice comes once at the load and again at the save, as the copy is only named and never
    // removed.
    EXPECT_THAT(console(), ElementsAre(said, said));
    EXPECT_EQ(read_bytes(p), "new\n");
    EXPECT_FALSE(std::filesystem::exists(stale));
    EXPECT_TRUE(std::filesystem::exists(held));
    for (const std::string& n : kept) EXPECT_TRUE(std::filesystem::exists(n)) << n;
    EXPECT_EQ(read_bytes(old_text), "older\n");
    close(holder);
}

// Files read with CR LF line ends are written back with them, unless EOLOUT was
// set for the file; new files and LF files are written with LF. The setting a
// file found is not carried to the next file.
TEST_F(FileTest, CrLfFilesKeepTheirLineEnds) {
    // "mostly crlf" has two CR LF ends against one LF, and the whole file is written with CR LF,
    // so its line "c" changes its end. In the last case the setting is made before the load and
    // must win over what the load finds.
    struct Case {
        const char* name;
        std::string bytes;
        bool set_lf;
        EolOut expect_setting;
        std::string expect_bytes;
    } cases[] = {
        {"crlf", "a\r\nb\r\n", false, EolOut::CrLf, "a\r\nb\r\nz\r\n"},
        {"mostly crlf", "a\r\nb\r\nc\n", false, EolOut::CrLf, "a\r\nb\r\nc\r\nz\r\n"},
        {"lf", "a\nb\n", false, EolOut::Lf, "a\nb\nz\n"},
        {"crlf, EOLOUT set", "a\r\nb\r\n", true, EolOut::Lf, "a\nb\nz\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string p = d.path("e.txt");
        write_bytes(p, c.bytes);
        ASSERT_FALSE(open(p, [&](FileSettings& s) {
                         if (c.set_lf) set_file_eolout(s, EolOut::Lf);
                     }).error);
        EXPECT_EQ(current_file().settings.eolout, c.expect_setting);
        goto_line(current_file().lines);
        ASSERT_EQ(insert_line("z", 0, 0), 0);
        ASSERT_FALSE(save_file(SaveMode::Force));
        EXPECT_EQ(read_bytes(p), c.expect_bytes);
        // A new file after a CR LF one starts from LF again.
        ASSERT_EQ(add_file_to_ring(d.path("new.txt"), false), 0);
        EXPECT_EQ(current_file().settings.eolout, EolOut::Lf);
        clear_ring();
    }
}

TEST_F(FileTest, ReadOnlyFilesAndDirectories) {
    chmod(d.dir().c_str(), 0755);   // the unprivileged child must reach its files
    const std::string sub = d.path("ro");
    mkdir(sub.c_str(), 0755);
    const std::string p = sub + "/f.txt";
    write_bytes(p, "old\n");
    // The child runs as a user who does not own the file, so the file must be writable for all;
    // the directory alone is to stand in the way.
    chmod(p.c_str(), 0666);
    ASSERT_FALSE(open(p).error);
    goto_line(1);
    ASSERT_EQ(replace_line("new", true), 0);
    // The child's user owns the directory but has no write right in it, so no temporary can be
    // created there for a rename.
    chown(sub.c_str(), 65534, 65534);
    chmod(sub.c_str(), 0555);
    // In a directory that takes no new files, the file itself is written.
    EXPECT_EQ(in_child([] { return save_file(SaveMode::Force).number; }, true), 0);
    EXPECT_EQ(read_bytes(p), "new\n");
    // A backup cannot be made there: the save fails and the file stays.
    ASSERT_EQ(replace_line("newer", true), 0);
    current_file().settings.backup = BackupMode::Keep;
    EXPECT_EQ(in_child([] { return save_file(SaveMode::Force).number; }, true), 8);
    EXPECT_EQ(read_bytes(p), "new\n");
    // A read-only file is error 141.
    chmod(p.c_str(), 0444);
    current_file().settings.backup = BackupMode::Off;
    EXPECT_EQ(in_child([] { return save_file(SaveMode::Force).number; }, true), 141);
    // The kernel lets root write to a file of mode 0444, so the save cannot wait for a failing
    // open; it has to look at the mode itself.
    EXPECT_EQ(save_file(SaveMode::Force).number, 141);   // for root as well
    EXPECT_EQ(read_bytes(p), "new\n");
    // Without the write right, an ordinary user could not empty the directory afterwards.
    chmod(sub.c_str(), 0755);
}

TEST_F(FileTest, LocksRefuseOtherProcesses) {
    const std::string p = d.path("locked.txt");
    write_bytes(p, "a\n");
    editor_settings().locking = true;
    ASSERT_FALSE(open(p).error);
    EXPECT_EQ(current_file().disk.lock, LockState::DenyReadWrite);
    // Another process can neither read it into its editor nor save over it.
    EXPECT_EQ(in_child([&] {
                  clear_ring();
                  // The child's own locking is off, so the 132 shows that a plain read respects a
                  // lock held by somebody else.
                  editor_settings().locking = false;
                  add_file_to_ring(p, false);
                  return load_current_file().error.number;
              }),
              132);
    // Our own save goes through and the lock moves to the new file.
    goto_line(1);
    ASSERT_EQ(insert_line("b", 0, 0), 0);
    ASSERT_FALSE(save_file(SaveMode::Check));
    EXPECT_EQ(read_bytes(p), "a\nb\n");
    EXPECT_EQ(in_child([&] {
                  clear_ring();   // the child's copy of the ring would lend it our handle
                  FileChannel ch;
                  return open_for_read(p, ch).number;
              }),
              132);
    EXPECT_EQ(lock_current_file().number, 136);
    EXPECT_FALSE(unlock_current_file());
    EXPECT_EQ(unlock_current_file().number, 133);
    // The same open that gave 132 now succeeds, which shows that the lock caused the refusal and
    // that unlocking really frees the file for others.
    EXPECT_EQ(in_child([&] {
                  clear_ring();
                  FileChannel ch;
                  return open_for_read(p, ch).number;
              }),
              0);
}

TEST_F(FileTest, BreakOrAForeignOwnerLeaveNothingHalfDone) {
    const std::string p = d.path("o.txt");
    write_bytes(p, "old\n");
    ASSERT_FALSE(open(p).error);
    goto_line(1);
    ASSERT_EQ(replace_line("new", true), 0);
    break_flag() = true;
    EXPECT_EQ(save_file(SaveMode::Force).number, 80);
    // The flag stays up until it is cleared, and the second save in this test would stop at it
    // too.
    clear_break();
    EXPECT_EQ(read_bytes(p), "old\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(d.dir()),
                            std::filesystem::directory_iterator()), 1);
    if (geteuid() != 0) GTEST_SKIP() << "giving a file away needs root";
    // A file of another user keeps its owner through the save.
    ASSERT_EQ(chown(p.c_str(), 65534, 65534), 0);
    ASSERT_FALSE(save_file(SaveMode::Force));
    struct stat st;
    ASSERT_EQ(stat(p.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, 65534u);
    EXPECT_EQ(st.st_gid, 65534u);
    EXPECT_EQ(read_bytes(p), "new\n");
}

TEST_F(FileTest, GetInsertsAnotherFilesLines) {
    write_bytes(d.path("main.txt"), "m1\nm2\n");
    write_bytes(d.path("part.txt"), "p1\np2\np3\n");
    ASSERT_FALSE(open(d.path("main.txt")).error);
    goto_line(1);
    GetOutcome got = get_file_lines(d.path("part.txt"), 2, 5);
    ASSERT_FALSE(got.error);
    EXPECT_EQ(got.added, 2);
    EXPECT_THAT(test::all_lines(), ElementsAre("m1", "p2", "p3", "m2"));
    EXPECT_EQ(current_view().current, 3);
    EXPECT_EQ(get_line_flags(), kLineNew);
    // Unlike opening a file for editing, where a missing one counts as new, there is nothing to
    // insert here, so it is error 9.
    EXPECT_EQ(get_file_lines(d.path("nothing.txt"), 0, 0).error.number, 9);
}

}  // namespace
}  // namespace virno
