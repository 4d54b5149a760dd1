/*
 * Forks a child that makes SDL's accelerated renderer on a hidden window and sends two lines back
 * over a pipe. startRendererProbe keeps the child's pid and the read end in two file-wide
 * variables; finishRendererProbe reads until end of file or the deadline, closes the pipe, reaps
 * the child and splits the text. The finish clears both variables, so a second finish without a
 * new start only reports that no probe was started.
 */
#include "platform/renderer_probe.h"

#include <SDL.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/active_clock.h"

namespace {

constexpr unsigned kGlRenderer = 0x1F01;  // GL_RENDERER

pid_t probeChild = -1;
int probeReadEnd = -1;

void writeAll(int fd, const std::string& text) {
    size_t done = 0;
    // write may take only part of the text, so the loop goes on from the first unsent byte.
    while (done < text.size()) {
        const ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        done += static_cast<size_t>(n);
    }
}

// The child: a hidden window, the accelerated renderer SDL picks for it, and
// the answer "renderer\nOpenGL renderer\n" on the pipe.
[[noreturn]] void runProbe(int writeEnd) {
    std::string name, glRenderer;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
        SDL_Window* window =
            SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
        SDL_Renderer* renderer =
            window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
        SDL_RendererInfo info;
        if (renderer && SDL_GetRendererInfo(renderer, &info) == 0 &&
            !(info.flags & SDL_RENDERER_SOFTWARE) && info.name) {
            name = info.name;
            // Six characters are compared, so "opengl" and "opengles2" both match.
            if (std::strncmp(info.name, "opengl", 6) == 0) {
                using GetString = const unsigned char* (*)(unsigned);
                auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
                const unsigned char* text = getString ? getString(kGlRenderer) : nullptr;
                if (text) glRenderer = reinterpret_cast<const char*>(text);
            }
        }
    }
    // Both line ends are sent even when the names are empty: two bare newlines mean "no
    // accelerated renderer", which differs from no answer.
    writeAll(writeEnd, name + '\n' + glRenderer + '\n');
    _exit(0);  // nothing of the parent's (buffers, exit handlers) runs here
}

}  // namespace

bool startRendererProbe(std::string& failure) {
    int ends[2];
    if (pipe(ends) != 0) {
        failure = std::string("no pipe: ") + std::strerror(errno);
        return false;
    }
    const pid_t child = fork();
    if (child < 0) {
        failure = std::string("no child process: ") + std::strerror(errno);
        close(ends[0]);
        close(ends[1]);
        return false;
    }
    if (child == 0) {
        close(ends[0]);
        runProbe(ends[1]);
    }
    // The parent drops its copy of the write end, since read reports end of file only once every
    // copy is closed.
    close(ends[1]);
    probeChild = child;
    probeReadEnd = ends[0];
    return true;
}

RendererProbeAnswer finishRendererProbe(int timeoutMs) {
    RendererProbeAnswer result;
    if (probeChild < 0) {
        result.failure = "the probe was not started";
        return result;
    }
    std::string text;
    const int64_t until = steadyMicroseconds() + int64_t(timeoutMs) * 1000;
    bool ended = false;
    while (!ended) {
        // Rounds up to whole milliseconds: 1 microsecond left gives (1 + 999) / 1000 = 1. A
        // timeout of 0 gives at most 999 / 1000 = 0, which ends the loop at once.
        const int64_t left = (until - steadyMicroseconds() + 999) / 1000;
        if (left <= 0) break;
        pollfd p{probeReadEnd, POLLIN, 0};
        const int ready = poll(&p, 1, static_cast<int>(left));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) break;
        char buffer[512];
        const ssize_t n = read(probeReadEnd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ended = true;
        } else {
            text.append(buffer, static_cast<size_t>(n));
        }
    }
    close(probeReadEnd);
    probeReadEnd = -1;
    if (!ended) {
        // Without the kill, waitpid below would block for as long as the child kept running.
        kill(probeChild, SIGKILL);
    }
    int status = 0;
    while (waitpid(probeChild, &status, 0) < 0 && errno == EINTR) {
    }
    probeChild = -1;

    const size_t first = text.find('\n');
    // For "opengl\nllvmpipe\n" first is 6 and second is 15, so the second name is 15 - 6 - 1 = 8
    // characters from position 7.
    const size_t second = first == std::string::npos ? first : text.find('\n', first + 1);
    if (!ended || second == std::string::npos) {
        result.failure = ended ? "the probe gave no answer" : "the probe did not answer in time";
        return result;
    }
    result.answered = true;
    result.renderer = text.substr(0, first);
    result.glRenderer = text.substr(first + 1, second - first - 1);
    return result;
}
