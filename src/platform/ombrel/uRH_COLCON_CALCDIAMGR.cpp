/*
 * Loads the salaries of the selected employees as of one day into a map keyed by company and
 * employee, then answers lookups from that map without another query. SelectSalarioPorData has to
 * run before Salario, and each load replaces the result of the one before. A rejected date leaves
 * the map empty, because it is cleared first. The rows arrive newest first and emplace ignores a
 * key already present, so the descending order decides which salary is kept.
 */
#include "platform/ombrel/uRH_COLCON_CALCDIAMGR.h"

#include "platform/Exceptions.h"
#include "platform/StringUtils.h"
#include "platform/TDateTime.h"
#include "platform/jovconn/uConexao.h"

#include <cctype>

namespace folha {

void TRH_COLCON_CALCDIAMGR::SelectSalarioPorData(const std::string &prEmp, const std::string &prCol,
                                                 const std::string &prDataAmericano) {
    FSalarios.clear();
    const bool data = prDataAmericano.size() == 10 && prDataAmericano[2] == '/' && prDataAmericano[5] == '/' &&
                      std::isdigit((unsigned char)prDataAmericano[0]) && std::isdigit((unsigned char)prDataAmericano[9]);
    if (!data)
        throw EDadosInvalidos("Data do salário inválida: " + prDataAmericano);
    // The text is month first: "03/15/2024" gives the year 2024 from position 6, the month 3 from
    // position 0 and the day 15 from position 3.
    const TDateTime dia = TDateTime::EncodeDate(std::stoi(prDataAmericano.substr(6, 4)),
                                                std::stoi(prDataAmericano.substr(0, 2)),
                                                std::stoi(prDataAmericano.substr(3, 2)));
    std::string where;
    // The parentheses keep an "or" inside one condition from widening the other; blank conditions
    // add nothing.
    for (const std::string &c : {prEmp, prCol})
        if (!Trim(c).empty())
            where += " and (" + c + ")";
    // Each employee's first row is the raise in effect on the day (the latest effect, the latest of one day).
    for (const auto &r : ConexaoAtual()
                             ->Query("select H.BDCODEMP, H.BDCODCOL, H.BDSALBASEHAUM from (select * from "
                                     "QRH_EMP_THIST_AUM where 1 = 1" +
                                         where +
                                         ") H where H.BDDATAEFEITOHAUM <= ? order by H.BDCODEMP, H.BDCODCOL, "
                                         "H.BDDATAEFEITOHAUM desc, H.BDDATAHAUM desc",
                                     {Variant(dia)})
                             .rows)
        FSalarios.emplace(std::make_pair(int(r[0].AsInteger()), int(r[1].AsInteger())), r[2].AsCurrency());
}

std::optional<Currency> TRH_COLCON_CALCDIAMGR::Salario(int prEmp, int prCol) const {
    const auto it = FSalarios.find({prEmp, prCol});
    return it == FSalarios.end() ? std::nullopt : std::optional<Currency>(it->second);
}

} // namespace folha
