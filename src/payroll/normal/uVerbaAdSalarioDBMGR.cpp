/*
 * Opens the items of stored salary advances, either for a whole reference through a view or for
 * one employee and date through a stored procedure.
 */
#include "payroll/normal/uVerbaAdSalarioDBMGR.h"

#include "platform/StringUtils.h"

namespace folha {

void TVerbaAdSalarioMGR::Select_Calculo(const std::string &prCondEmpresa, const std::string &prCondColaborador,
                                        int prReferencia) {
    std::string where;
    TDAOFactory::AddCondWhere(where, UpperCase(prCondEmpresa));
    TDAOFactory::AddCondWhere(where, UpperCase(prCondColaborador));
    // The reference is bound as a parameter, while the two conditions go into the statement as
    // text.
    TDAOFactory::AddCondWhere(where, "BDREFAD = ?");
    CommandText(
        "select BDCODEMP, BDCODCOL, BDCODVER, BDDATAAD, BDREFAD, BDREFVAD, BDREFAUXVAD, BDVALVAD, "
        "BDIGNREFAVAD, BDIGNREFVAD, BDIGNVALVAD, BDBASEIRAD, BDPERCIRAD, BDVALORIRAD from VW_QRHF_EMP_TVERBAAD" +
            where + " order by BDCODEMP, BDCODCOL, BDDATAAD, BDCODVER",
        {Variant(prReferencia)});
}

void TVerbaAdSalarioMGR::Select_CalculoIndividual(int prEmpresa, int prColaborador, const std::string &prData) {
    // The month of the date "MM/DD/YYYY": its year then its month.
    const int ref = prData.size() >= 10 ? std::stoi(prData.substr(6, 4) + prData.substr(0, 2)) : 0;
    // The procedure takes the month and the outer condition then keeps the one date: "03/15/2024"
    // gives 202403. A text shorter than ten characters gives month 0.
    CommandText("select * from SPRH_CALC_ADSAL(?, ?, ?) where BDCODEMP = ? and BDCODCOL = ? and BDDATAAD = ?",
                {Variant(prEmpresa), Variant(prColaborador), Variant(ref), Variant(prEmpresa), Variant(prColaborador),
                 Variant(prData)});
}

} // namespace folha
