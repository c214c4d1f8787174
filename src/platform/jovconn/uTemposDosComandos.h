#pragma once
// Where a run's time goes in the database. With FOLHA_SQL_TEMPOS naming a file, a process adds up, for
// each statement text it sends, how many times it ran, the seconds spent in it (preparing, running,
// fetching and converting its rows) and the rows it returned, and writes the list to that file when it
// ends, the costliest statement first, below one line per statement kind (select, insert, execute,
// commit...). Without the variable nothing is measured.
#include <cstddef>
#include <map>
#include <string>

namespace folha {

namespace tempos_comandos {

//! The variable is set: statements are being measured.
bool Ligado();

//! Measures one statement while it lives; does nothing when measuring is off.
class TMedida {
public:
    explicit TMedida(const std::string &sql);
    ~TMedida();
    TMedida(const TMedida &) = delete;
    TMedida &operator=(const TMedida &) = delete;
    //! The rows the statement returned.
    void Linhas(size_t prLinhas) { linhas_ = prLinhas; }

private:
    const std::string *sql_ = nullptr;
    long long inicio_ = 0;
    size_t linhas_ = 0;
};

//! Forgets what was measured so far (a benchmark's set-up before its timed run).
void Zera();
//! Writes the file now (as at the end of the process), replacing it.
void Grava();
//! The seconds measured so far by kind of statement (its first word in lower case: "select", "insert",
//! "commit"...); empty when measuring is off.
std::map<std::string, double> SegundosPorTipo();

} // namespace tempos_comandos

} // namespace folha
