// Saving onto a file system that fills up: a tiny tmpfs, mounted in a private
// mount namespace of a child process (so it goes with the child), takes saves of
// a growing file until one fails. The failure is "Disk full error", the file
// keeps the text of the last good save byte for byte, and the files the save
// made on the way are of its own naming and gone afterwards.
#include <fcntl.h>
#include <sched.h>
#include <sys/inotify.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <map>
#include <regex>
#include <sstream>

#include "editor/core/file_load.hh"
#include "editor/core/file_save.hh"
#include "tests/core/store_fixture.hh"

namespace virno {
namespace {

using test::read_bytes;
using test::write_bytes;

// Names created in the watched folders between start() and taken(), each as
// "label:name".
class CreatedNames {
public:
    CreatedNames() : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {}
    ~CreatedNames() { close(fd_); }
    void watch(const std::string& dir, const std::string& label) {
        labels_[inotify_add_watch(fd_, dir.c_str(), IN_CREATE)] = label;
    }
    void start() { (void)taken(); }
    std::vector<std::string> taken() {
        std::vector<std::string> names;
        alignas(inotify_event) char buf[8192];
        ssize_t n;
        while ((n = read(fd_, buf, sizeof buf)) > 0) {
            for (char* p = buf; p < buf + n;) {
                auto* e = reinterpret_cast<inotify_event*>(p);
                if (e->len > 0) names.push_back(labels_[e->wd] + ":" + e->name);
                p += sizeof(inotify_event) + e->len;
            }
        }
        return names;
    }

private:
    int fd_;
    std::map<int, std::string> labels_;
};

std::vector<std::string> entries(const std::string& dir) {
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(dir)) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

std::string joined(const std::vector<std::string>& v) {
    std::string s;
    for (const std::string& x : v) s += (s.empty() ? "" : ",") + x;
    return s;
}

// In the child: a 64 KB tmpfs at `mnt`, a file there of `start` bytes (with a
// second link when `linked`), and saves of it, a 500-byte line longer each
// time, until one fails. What was found comes back as "key=value" lines.
std::string fill_until_full(const std::string& mnt, const std::string& tmp, bool linked, size_t start) {
    std::ostringstream out;
    if (mount("tmpfs", mnt.c_str(), "tmpfs", 0, "size=64k") != 0) {
        out << "skip=mounting a tmpfs: " << std::strerror(errno) << "\n";
        return out.str();
    }
    const std::string name = linked ? "linked.txt" : "plain.txt";
    const std::string p = mnt + "/" + name;
    std::string first;
    while (first.size() < start) first += std::string(499, 'f') + "\n";
    write_bytes(p, first);
    if (linked && link(p.c_str(), (mnt + "/linked.link").c_str()) != 0) return "skip=link failed\n";
    if (add_file_to_ring(p, false) != 0 || load_current_file().error) return "skip=cannot load\n";
    CreatedNames created;
    created.watch(mnt, "beside");
    created.watch(tmp, "tmp");
    std::string good = read_bytes(p);
    int saves = 0;
    FileError e;
    for (int i = 0; i < 100 && !e; ++i) {
        goto_line(current_file().lines);
        if (insert_line(std::string(500, static_cast<char>('a' + i % 26)), 0, 0) != 0) return "skip=insert\n";
        created.start();
        e = save_file(SaveMode::Force);
        if (!e) {
            good = read_bytes(p);
            ++saves;
        }
    }
    const std::vector<std::string> made = created.taken();
    out << "error=" << e.number << "\n";
    out << "saves=" << saves << "\n";
    out << "intact=" << (read_bytes(p) == good) << "\n";
    if (linked) out << "link_intact=" << (read_bytes(mnt + "/linked.link") == good) << "\n";
    out << "made=" << joined(made) << "\n";
    out << "left=" << joined(entries(mnt)) << "|" << joined(entries(tmp)) << "\n";
    clear_ring();
    return out.str();
}

// Runs fill_until_full in a child with its own mount namespace; the report, or
// "skip=why" where mounting is not allowed.
std::map<std::string, std::string> run_full_disk(const std::string& mnt, const std::string& tmp, bool linked,
                                                 size_t start) {
    int fds[2];
    if (pipe(fds) != 0) return {{"skip", "no pipe"}};
    pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        std::string report;
        if (unshare(CLONE_NEWNS) != 0)
            report = std::string("skip=a mount namespace: ") + std::strerror(errno) + "\n";
        else if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            report = std::string("skip=private mounts: ") + std::strerror(errno) + "\n";
        else
            report = fill_until_full(mnt, tmp, linked, start);
        [[maybe_unused]] ssize_t n = write(fds[1], report.data(), report.size());
        _exit(0);
    }
    close(fds[1]);
    std::string text;
    char buf[4096];
    ssize_t n;
    while ((n = read(fds[0], buf, sizeof buf)) > 0) text.append(buf, static_cast<size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    std::map<std::string, std::string> report;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        const size_t eq = line.find('=');
        if (eq != std::string::npos) report[line.substr(0, eq)] = line.substr(eq + 1);
    }
    if (report.empty()) report["crashed"] = std::to_string(status);
    return report;
}

class FullDisk : public test::EditorTest {
protected:
    void TearDown() override { clear_ring(); }
    test::TempDir d;
};

// The names the failing save made, each of the save's own form for this file:
// ".NAME.XXXXXXXX.SUFFIX", where each was made ("beside" or "tmp").
void expect_save_names(const std::string& made, const std::string& name, const std::string& suffix,
                       const std::vector<std::string>& where) {
    const std::regex form("\\." + std::regex_replace(name, std::regex("\\."), "\\.") + "\\.[0-9a-f]{8}\\." + suffix);
    std::vector<std::string> places;
    std::istringstream names(made);
    for (std::string n; std::getline(names, n, ',');) {
        const size_t colon = n.find(':');
        places.push_back(n.substr(0, colon));
        EXPECT_TRUE(std::regex_match(n.substr(colon + 1), form)) << n;
    }
    EXPECT_EQ(places, where) << made;
}

TEST_F(FullDisk, PlainFileKeepsItsLastSavedText) {
    mkdir(d.path("mnt").c_str(), 0755);
    mkdir(d.path("tmp").c_str(), 0755);
    std::map<std::string, std::string> r = run_full_disk(d.path("mnt"), d.path("tmp"), false, 500);
    if (r.count("skip")) GTEST_SKIP() << r["skip"];
    ASSERT_FALSE(r.count("crashed")) << "child status " << r["crashed"];
    EXPECT_EQ(r["error"], "57");   // "Disk full error"
    EXPECT_GT(std::stoi(r["saves"]), 3);
    EXPECT_EQ(r["intact"], "1");
    // The new text went to a temporary file beside the old one, removed again.
    expect_save_names(r["made"], "plain.txt", "tmp", {"beside"});
    EXPECT_EQ(r["left"], "plain.txt|");
}

TEST_F(FullDisk, HardLinkedFileGetsItsOldBytesBack) {
    mkdir(d.path("mnt").c_str(), 0755);
    mkdir(d.path("tmp").c_str(), 0755);
    setenv("TMPDIR", d.path("tmp").c_str(), 1);
    // 40 KB at the start: the copy of the old text does not fit beside it.
    std::map<std::string, std::string> r = run_full_disk(d.path("mnt"), d.path("tmp"), true, 40000);
    unsetenv("TMPDIR");
    if (r.count("skip")) GTEST_SKIP() << r["skip"];
    ASSERT_FALSE(r.count("crashed")) << "child status " << r["crashed"];
    EXPECT_EQ(r["error"], "57");
    EXPECT_GT(std::stoi(r["saves"]), 3);
    EXPECT_EQ(r["intact"], "1");
    EXPECT_EQ(r["link_intact"], "1");
    // The copy of the old text was begun beside the file, went to the
    // temporary folder when the file system had no room for it, and was
    // removed once the old bytes were back.
    expect_save_names(r["made"], "linked.txt", "oldtext", {"beside", "tmp"});
    EXPECT_EQ(r["left"], "linked.link,linked.txt|");
}

}  // namespace
}  // namespace virno
