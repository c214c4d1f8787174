#pragma once
// What the server's monitoring tables tell of the database the connection is on: the other programs
// holding a write transaction, and whether the database is read-only.
#include "platform/jovconn/uConexao.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace folha {

//! Another program attached with a write transaction open; each field absent where the server does not
//! tell it.
struct TProgramaComTransacao {
    std::optional<std::string> programa, usuario, endereco;
    std::optional<int64_t> processo;
};
//! The other attachments with a write transaction open, those of process prExceto left out (another
//! user's attachments are shown only to the administrator).
std::vector<TProgramaComTransacao> ProgramasComTransacao(TConexao &prCon, int64_t prExceto);
//! The database is in read-only mode.
bool BancoSomenteLeitura(TConexao &prCon);

} // namespace folha
