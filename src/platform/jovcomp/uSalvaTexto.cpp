/*
 * Writes diagnostic texts to a folder chosen by the host or the environment, and reports failure
 * by returning false. The host setting is shared state behind a mutex, and the folder is looked up
 * again on every save.
 */
#include "platform/jovcomp/uSalvaTexto.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>

namespace folha {

namespace usalvatexto_detail {
std::mutex mutex;
std::optional<std::string> pasta_host;
} // namespace usalvatexto_detail

using namespace usalvatexto_detail;

std::optional<std::string> SetPastaSalvaTexto(std::optional<std::string> pasta) {
    std::lock_guard lock(mutex);
    // After the swap the parameter holds the previous setting, which is what callers need to
    // restore it.
    std::swap(pasta_host, pasta);
    return pasta;
}

std::optional<std::string> GetPastaSalvaTexto() {
    std::optional<std::string> pasta;
    {
        std::lock_guard lock(mutex);
        pasta = pasta_host;
    }
    // Only an unset host value falls back to the environment; an empty one stays and turns saving
    // off below.
    if (!pasta) {
        if (const char *env = std::getenv(FolhaSqlDirEnv))
            pasta = env;
    }
    if (pasta && pasta->empty())
        return std::nullopt;
    return pasta;
}

bool NomeArquivoSeguro(const std::string &nome) {
    // Purpose names are fixed texts of the program, but a name must never reach outside the folder.
    if (nome.empty() || nome == ".")
        return false;
    // The explicit length 4 keeps the NUL in the set of refused characters.
    if (nome.find_first_of(std::string("/\\:\0", 4)) != std::string::npos)
        return false;
    return nome.find("..") == std::string::npos;
}

bool SalvaTextoArquivoProjeto(const std::string &nome_proposito, const std::string &texto) {
    auto pasta = GetPastaSalvaTexto();
    if (!pasta || !NomeArquivoSeguro(nome_proposito))
        return false;
    std::error_code ec;
    std::filesystem::path dir(*pasta);
    std::filesystem::create_directories(dir, ec);
    if (!std::filesystem::is_directory(dir, ec))
        return false;
    std::ofstream out(dir / nome_proposito, std::ios::binary | std::ios::trunc);
    if (!out)
        return false;
    out << texto;
    // Closing first flushes the buffer, so a late write error still shows in fail().
    out.close();
    return !out.fail();
}

} // namespace folha
