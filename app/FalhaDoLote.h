#pragma once
// What a clerk reads when a batch of the payroll, or the run, could not be written: the cause in
// words to act on, the employees named once, Firebird's own text only when asked (--detalhes).
#include "platform/jovconn/FalhaDoBanco.h"

#include <string>
#include <vector>

namespace folha::app {

//! "3, 4, 9".
std::string NomeiaColaboradores(const std::vector<int> &codigos);

//! The cause of a refused write in words; `tecnico` (the raw error) is added when `detalhes`. A cause
//! the database did not class is told by Firebird's own message, without the statement.
std::string CausaEmPalavras(const FalhaDoBanco &falha, const std::string &tecnico, bool detalhes);

//! Refuses (EDadosInvalidos) a database that cannot be written, before a run starts: one in Firebird's
//! read-only mode, or a local file this user may not write. The current connection is the database's.
void RecusaBancoSomenteLeitura(const std::string &banco, const std::string &nada = "nada foi calculado");

} // namespace folha::app
