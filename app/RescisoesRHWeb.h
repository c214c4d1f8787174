#pragma once
// The terminations the web HR sent, waiting in QRH_EMP_TRESCISAO_ZUBRA after a confirmed import: each is
// registered as `folha rescisao` registers a clerk's request (its notice by the Lei 12.506/2011, its FGTS
// balance) and, unless told not to, its month is calculated, stored and posted. Each termination is one
// transaction with the mark of its waiting row, so a run stopped half-way leaves the others waiting for
// the next import, and none registered twice.
#include <nlohmann/json.hpp>

#include <string>

namespace folha::app {

//! Registers (prCalcula: and calculates) every waiting termination of the companies (empty: all) of the
//! open database prBanco. Answers one object per termination: empresa, colaborador, data, motivo, aviso,
//! situacao ("calculada", "registrada" or "recusada") and mensagem.
nlohmann::ordered_json RegistraRescisoesRHWeb(bool prCalcula, const std::string &prBanco,
                                              const std::string &prFiltroEmpresas);

} // namespace folha::app
