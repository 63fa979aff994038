// What tells a file this process wrote from any other file later found at its path.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

struct TMarcaArquivo {
    std::uintmax_t Dispositivo = 0, Inode = 0, Tamanho = 0;
    std::int64_t Segundos = 0, Nanos = 0;
    bool operator==(const TMarcaArquivo &) const = default;
};

// The mark of the regular file at `arquivo` itself (a link is not followed); false when the path
// names no regular file.
bool MarcaArquivo(const std::filesystem::path &arquivo, TMarcaArquivo &marca);
// The whole content of `arquivo` when the path still names the file of `marca`, opened without
// following a link; false (and nothing read) otherwise.
bool LeArquivoMarcado(const std::filesystem::path &arquivo, const TMarcaArquivo &marca,
                      std::string &dados);
