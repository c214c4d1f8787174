#pragma once
// The month's movement of a provision as `folha provisao --json` writes it, alike for both provisions:
// the five movements of the provision's own amount (the 13th salary; the vacation pay with its third) as
// plain numbers, and of each charge under "encargos" ({"fgts": {"saldo_anterior": x, ...}, "inss": ...,
// "outros_encargos": ...}).
#include "FolhaGravada.h"

#include <nlohmann/json.hpp>

#include <utility>

namespace folha::app {

//! M has the five movements (saldo_anterior, provisao, pago, ajuste, saldo), each with FGTS, INSS and
//! the other charges; prPrincipal gives the provision's own amount of one movement.
template <class M, class F> void MovimentoProvisaoJson(nlohmann::ordered_json &j, const M &m, F prPrincipal) {
    using folha_gravada::Dinheiro;
    const std::pair<const char *, const decltype(m.saldo) *> movimentos[] = {{"saldo_anterior", &m.saldo_anterior},
                                                                             {"provisao", &m.provisao},
                                                                             {"pago", &m.pago},
                                                                             {"ajuste", &m.ajuste},
                                                                             {"saldo", &m.saldo}};
    nlohmann::ordered_json encargos = nlohmann::ordered_json::object();
    for (const auto &[nome, v] : movimentos) {
        j[nome] = Dinheiro(prPrincipal(*v));
        encargos["fgts"][nome] = Dinheiro(v->fgts);
        encargos["inss"][nome] = Dinheiro(v->inss);
        encargos["outros_encargos"][nome] = Dinheiro(v->OutrosEncargos());
    }
    j["encargos"] = encargos;
}

} // namespace folha::app
