#pragma once
// A folha database: created from the numbered files of the schema (and content) folders, marked as
// complete by one row of FOLHA_BANCO written last, and opened only when that mark is there. A local
// file is built under a temporary name in its own folder and renamed into place when complete, so a
// creation that is killed leaves nothing under the database's name.
#include <memory>
#include <string>
#include <vector>

namespace folha {

class TConexao;

//! Refuses (EDadosInvalidos) a database name that cannot be a file here: empty or too long.
void ValidaNomeDoBanco(const std::string &database);

//! Creates a database from the `.sql` files of each folder, applied in file-name order, and marks it
//! complete. Refuses an existing file unless `substituir`, which replaces it in one step.
void CriarBancoDeDados(const std::string &database, const std::vector<std::string> &folders, bool substituir = false);

//! Opens a complete folha database; refuses (EDadosInvalidos) a file that is not one or is incomplete,
//! and a login that may not read it.
std::unique_ptr<TConexao> AbrirBancoDeDados(const std::string &database);

//! Creates again a database whose creation was interrupted (no mark, or no tables at all), also on a
//! server; creates one that does not exist. Refuses (EDadosInvalidos) a complete folha database and a
//! database with tables of its own that is not a folha one: nothing of value is ever deleted.
void RecriarBancoIncompleto(const std::string &database, const std::vector<std::string> &folders);

//! The version in the mark of a complete database, empty when the database has no mark.
std::string VersaoDoBanco(TConexao &con);

//! The folders a complete database was built from, as its mark names them ("schema demo"); empty
//! when the database has no mark.
std::string ConteudoDoBanco(TConexao &con);

//! The version a database built from these folders gets: a fingerprint of their files' names and text.
std::string VersaoDosArquivos(const std::vector<std::string> &folders);

//! The project's own folder of a kind ("db/schema", "db/demo"), found beside the sources.
std::string PastaDoProjeto(const std::string &relative);

} // namespace folha
