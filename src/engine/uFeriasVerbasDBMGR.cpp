#include "engine/uFeriasVerbasDBMGR.h"

#include "platform/StringUtils.h"

namespace folha {

namespace {

//! " where" clause of the company and employee conditions, their columns named with the alias given.
std::string Onde(const std::string &prCondEmp, const std::string &prCondCol, const std::string &prAlias = "") {
    std::string where;
    TDAOFactory::AddCondWhere(where, StringReplace(UpperCase(prCondEmp), "BDCODEMP", prAlias + "BDCODEMP"));
    TDAOFactory::AddCondWhere(where, StringReplace(UpperCase(prCondCol), "BDCODCOL", prAlias + "BDCODCOL"));
    return where;
}

} // namespace

void TVerbaRFEMGR::Select_Calc(const std::string &prCondEmp, const std::string &prCondCol, int prRef) {
    std::string where = Onde(prCondEmp, prCondCol);
    TDAOFactory::AddCondWhere(where, "BDREFFE = " + std::to_string(prRef));
    CommandText("select * from QRHF_EMP_TVERBARFE" + where +
                " order by BDCODEMP, BDCODCOL, BDREFFE, BDCODVER, BDINIPERAQUISFE, BDCODFE");
}

void TVerbaRFEMGR::SelectPorClasses(const std::string &prCondEmp, const std::string &prCondCol, const char *prClasses,
                                    bool prAbono) {
    std::string where = Onde(prCondEmp, prCondCol, "R.");
    TDAOFactory::AddCondWhere(where, std::string("(") + prClasses + ")");
    TDAOFactory::AddCondWhere(where, prAbono ? "(F.BDINIPERGOZOFE >= '2020-03-01' or F.BDREFPAGABOFE >= 202003)"
                                             : "F.BDINIPERGOZOFE >= '2020-03-01'");
    CommandText("select R.* from QRHF_EMP_TVERBARFE R "
                "join QRH_BASE_TVERBAS V on (V.BDCODVER = R.BDCODVER) "
                "join QRH_EMP_TFERIAS F on (F.BDCODEMP = R.BDCODEMP and F.BDCODCOL = R.BDCODCOL and "
                "F.BDINIPERAQUISFE = R.BDINIPERAQUISFE and F.BDCODFE = R.BDCODFE)" +
                where + " order by R.BDCODEMP, R.BDCODCOL, R.BDREFFE, R.BDCODVER");
}

void TVerbaRFEMGR::Select_VerbasFerias(const std::string &prCondEmp, const std::string &prCondCol) {
    SelectPorClasses(prCondEmp, prCondCol, "V.BDCLAVER starting with '3.002'", false);
}

void TVerbaRFEMGR::Select_VerbasFeriasAbono(const std::string &prCondEmp, const std::string &prCondCol) {
    SelectPorClasses(prCondEmp, prCondCol, "V.BDCLAVER starting with '3.004'", true);
}

void TVerbaRFEMGR::Select_VerbasFeriasDobro(const std::string &prCondEmp, const std::string &prCondCol) {
    SelectPorClasses(prCondEmp, prCondCol, "V.BDCLAVER starting with '3.005' or V.BDCLAVER starting with '3.006'",
                     false);
}

void TVerbaRFEMGR::Select_VerbasAbonoFeriasDobro(const std::string &prCondEmp, const std::string &prCondCol) {
    SelectPorClasses(prCondEmp, prCondCol, "V.BDCLAVER starting with '3.007' or V.BDCLAVER starting with '3.008'",
                     true);
}

void TFeriasMGR::Select_Calc(const std::string &prCondEmp, const std::string &prCondCol) {
    CommandText("select * from QRH_EMP_TFERIAS" + Onde(prCondEmp, prCondCol) +
                " order by BDCODEMP, BDCODCOL, BDINIPERAQUISFE, BDCODFE");
}

void TFeriasRefMGR::Select_Calc(const std::string &prCondEmp, const std::string &prCondCol) {
    CommandText("select * from QRH_EMP_TFERIASREF" + Onde(prCondEmp, prCondCol) +
                " order by BDCODEMP, BDCODCOL, BDINIPERAQUISFE, BDCODFE, BDREFFE");
}

void TQRHF_EMP_TAPVALREFMGR::SelectApuracao(const std::string &prCondEmp, const std::string &prCondCol, int prRef) {
    std::string where = Onde(prCondEmp, prCondCol);
    TDAOFactory::AddCondWhere(where, "BDCOMPETENCIA = " + std::to_string(prRef));
    CommandText("select * from QRHF_EMP_TAPVALREF" + where + " order by BDCODEMP, BDCODCOL, BDCODCONVREF, BDPERIODO");
}

void TQRHF_EMP_TAPVALTRANSMGR::SelectApuracao(const std::string &prCondEmp, const std::string &prCondCol, int prRef) {
    std::string where = Onde(prCondEmp, prCondCol);
    TDAOFactory::AddCondWhere(where, "BDCOMPETENCIA = " + std::to_string(prRef));
    CommandText("select * from QRHF_EMP_TAPVALTRANS" + where + " order by BDCODEMP, BDCODCOL, BDCODITI");
}

} // namespace folha
