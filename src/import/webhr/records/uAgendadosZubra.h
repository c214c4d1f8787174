#pragma once
// What the web-HR staging tables hold, as the host lists it: each kind of schedule loaded by its staging
// manager's load operation, optionally of one company.
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace folha {

//! The kinds of schedule: ferias, 13, adiantamento-13, aumento, funcao, horario.
const std::vector<std::string> &TiposAgendadosZubra();
//! {"tipo", "linhas": [...]} of a kind (prEmpresa 0: every company); EDadosInvalidos naming the kinds
//! for an unknown one.
nlohmann::ordered_json AgendadosZubra(const std::string &prTipo, int prEmpresa);

} // namespace folha
