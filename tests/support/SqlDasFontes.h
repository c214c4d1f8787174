#pragma once
// The SQL texts written in the project's sources, for the tests that run every statement against a
// database built from db/schema: each string literal of src/ and app/, joined with the literals it is
// concatenated with, the values concatenated between them stood in by null (by "1 = 1" where a
// condition goes).
#include <string>
#include <vector>

namespace folha::test {

//! One text of the sources: a literal with those joined to it.
struct TextoSqlFonte {
    std::string Arquivo; //!< path below the project folder
    int Linha = 0;       //!< line of its first literal
    std::string Sql;
};

//! The texts of every .cpp and .h under the given folders of the project (e.g. "src", "app").
std::vector<TextoSqlFonte> TextosDasFontes(const std::vector<std::string> &prPastas);

//! The texts of one source file's contents (comments skipped, adjacent and concatenated literals joined).
std::vector<TextoSqlFonte> TextosDoFonte(const std::string &prArquivo, const std::string &prTexto);

//! The text starts as a statement: select, insert, update, delete, merge, with, execute procedure.
bool EInstrucaoSql(const std::string &prTexto);
//! Whether a text is a piece of a procedure body: it reads the body's variables (":EMP"), which a
//! statement of its own cannot, so it is checked for the objects it names but not run alone.
bool EPedacoDeBloco(const std::string &prTexto);

//! The name has the shape of a table, view or procedure of the payroll or HR ("QRHF_EMP_TVERBAFN_DET"): in a
//! piece of a statement, the words after from and join are checked only when they have it.
bool ENomeDeObjeto(const std::string &prTexto);

//! The names of database objects a text reads or writes: the words after from, join, into, update and
//! execute procedure (derived tables, aliases and system tables left out), upper-cased.
std::vector<std::string> ObjetosDoSql(const std::string &prSql);

} // namespace folha::test
