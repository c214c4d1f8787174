#pragma once
// The text saver: built SQL statements and scripts are handed to it under a purpose name
// ("ContabGeralFolha.sql"); it writes them only when a folder for them is set, for diagnosis.
#include <optional>
#include <string>

namespace folha {

//! Environment variable naming the folder when the host sets none.
constexpr const char *FolhaSqlDirEnv = "FOLHA_SQL_DIR";

//! Writes `texto` to the file `nome_proposito` inside the folder of saved texts, replacing an
//! earlier one; true when written. Nothing is written without a folder, for a name that is not a
//! plain file name (a separator, "..", empty), or when the file cannot be written: a diagnostic
//! never stops the run that produced the text.
bool SalvaTextoArquivoProjeto(const std::string &nome_proposito, const std::string &texto);

//! The folder of saved texts: the host's setting, else FOLHA_SQL_DIR, else none.
std::optional<std::string> GetPastaSalvaTexto();
//! The host's setting (nullopt: fall back to FOLHA_SQL_DIR; "": save nothing); returns the previous one.
std::optional<std::string> SetPastaSalvaTexto(std::optional<std::string> pasta);

//! A plain file name that stays inside the folder.
bool NomeArquivoSeguro(const std::string &nome);

//! Sets the folder for a scope (a test) and restores the previous setting when it ends.
class PastaSalvaTextoGuard {
public:
    explicit PastaSalvaTextoGuard(std::optional<std::string> pasta) : previous_(SetPastaSalvaTexto(std::move(pasta))) {}
    ~PastaSalvaTextoGuard() { SetPastaSalvaTexto(std::move(previous_)); }
    PastaSalvaTextoGuard(const PastaSalvaTextoGuard &) = delete;
    PastaSalvaTextoGuard &operator=(const PastaSalvaTextoGuard &) = delete;

private:
    std::optional<std::string> previous_;
};

} // namespace folha
