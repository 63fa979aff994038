/*
 * Marks a regular file by its device, inode, size and modification time, and reads a file back
 * only while its path still leads to the file with that mark. Marca builds the mark from a stat
 * record. MarcaArquivo takes the mark from lstat of the path. LeArquivoMarcado takes it from fstat
 * of the descriptor it has just opened, so the mark it compares belongs to the very file it reads.
 */
#include "plataforma/MarcaArquivo.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

TMarcaArquivo Marca(const struct stat &st) {
    return {std::uintmax_t(st.st_dev), std::uintmax_t(st.st_ino), std::uintmax_t(st.st_size),
            std::int64_t(st.st_mtim.tv_sec), std::int64_t(st.st_mtim.tv_nsec)};
}

} // namespace

bool MarcaArquivo(const std::filesystem::path &arquivo, TMarcaArquivo &marca) {
    struct stat st {};
    if (::lstat(arquivo.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    marca = Marca(st);
    return true;
}

bool LeArquivoMarcado(const std::filesystem::path &arquivo, const TMarcaArquivo &marca,
                      std::string &dados) {
    // O_NOFOLLOW refuses a link as the last path part, and O_NONBLOCK keeps the open from waiting
    // on a FIFO.
    const int fd = ::open(arquivo.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    // Closes the descriptor on every return path below.
    struct TFecha {
        int fd;
        ~TFecha() { ::close(fd); }
    } fecha{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || !(Marca(st) == marca))
        return false;
    // The buffer is sized from fstat, so a file that shrinks meanwhile hits end of file early, and
    // read returning 0 makes the call fail.
    std::string lidos(std::size_t(st.st_size), '\0');
    std::size_t n = 0;
    while (n < lidos.size()) {
        const ssize_t r = ::read(fd, lidos.data() + n, lidos.size() - n);
        if (r < 0 && errno == EINTR)
            continue;
        if (r <= 0)
            return false;
        n += std::size_t(r);
    }
    dados = std::move(lidos);
    return true;
}
