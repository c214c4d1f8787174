#include "platform/ombrel/uRH_COLCON.h"

#include <memory>

#include "platform/StringUtils.h"

namespace folha {

void TRH_COLCONMGR::Select_Cadastro(const std::string &prCondEmpresa, const std::string &prCondColaborador) {
    std::string where;
    if (!Trim(prCondEmpresa).empty())
        AddCondWhere(where, UpperCase(prCondEmpresa));
    if (!Trim(prCondColaborador).empty())
        AddCondWhere(where, UpperCase(prCondColaborador));
    CommandText("select * from QRH_EMP_TCOLCON " + where + " order by BDCODEMP, BDCODCOL");
}

bool TRH_COLCONMGR::SearchCol(int prCodEmp, int prCodCol) {
    return SearchKey("BDCODEMP;BDCODCOL", {Variant(prCodEmp), Variant(prCodCol)});
}

namespace {
std::string S(int v) { return std::to_string(v); }
} // namespace

bool TRH_COLCONMGR::Search_Calculo_Individual(int prCodEmp, int prCodCol, int) {
    CommandText("select * from QRH_EMP_TCOLCON where BDCODEMP = " + S(prCodEmp) + " and BDCODCOL = " + S(prCodCol));
    return !Eof();
}

namespace {
//! The employee's calculation data row in force in the month (the newest from that month back).
std::string JoinCalculoDoMes(int prRef) {
    return " left join QRHF_EMP_TCOL_CALC K on K.BDCODEMP = C.BDCODEMP and K.BDCODCOL = C.BDCODCOL and K.BDREFCOL = "
           "(select max(K2.BDREFCOL) from QRHF_EMP_TCOL_CALC K2 where K2.BDCODEMP = C.BDCODEMP and K2.BDCODCOL = "
           "C.BDCODCOL and K2.BDREFCOL <= " +
           std::to_string(prRef) + ")";
}
//! An additional's incidence of the contract: "TRUE" is the usual base, a digit the base itself.
std::string IncidenciaContrato(const char *prColuna, int prUsual) {
    const std::string c = std::string("C.") + prColuna;
    return "case when upper(" + c + ") = 'TRUE' then " + std::to_string(prUsual) + " when " + c +
           " in ('1', '2', '3', '4') then cast(" + c + " as integer) else 0 end";
}
} // namespace

bool TRH_COLCONMGR::Select_Calc_Ind_Aba_Admissionais(int prCodEmp, int prCodCol, int prRef) {
    CommandText(
        "select C.BDCODEMP, C.BDCODCOL, C.BDDATAADMCOL, A.BDDATAADICCOL, A.BDDATAFIMPRAZO1COL, A.BDDATAFIMPRAZO2COL, "
        "(select min(T.BDDATATRF) from QRH_EMP_TTRANSCOL T where T.BDCODEMPDEST = C.BDCODEMP and T.BDCODCOLDEST = "
        "C.BDCODCOL) BDDATATRF, coalesce(K.BDHORASMENSAISCOL, C.BDHORASMESCOL) BDHORASMENSAISCOL, "
        "coalesce(K.BDHORASSEMANAISCOL, C.BDHORASSEMCOL) BDHORASSEMANAISCOL, "
        "coalesce(K.BDHORASDIARIASCOL, coalesce(K.BDHORASMENSAISCOL, C.BDHORASMESCOL) / 30) BDHORASDIARIASCOL, "
        "coalesce(K.BDPERCINSALUBCOL, C.BDPERCADICINSALUB) BDPERCINSALUBCOL, coalesce(K.BDINCIDINSALUBCOL, " +
        IncidenciaContrato("BDINCIDINSALUB", 2) +
        ") BDINCIDINSALUBCOL, coalesce(K.BDPERCPERCULCOL, C.BDPERCADICPERICUL) BDPERCPERCULCOL, "
        "coalesce(K.BDINCIDPERICULCOL, " +
        IncidenciaContrato("BDINCIDPERICUL", 1) +
        ") BDINCIDPERICULCOL, coalesce(K.BDPERCNOTURNOCOL, C.BDPERCADICNOTURNO) BDPERCNOTURNOCOL, "
        "coalesce(K.BDINCIDNOTURNOCOL, " +
        IncidenciaContrato("BDINCIDNOTURNO", 1) +
        ") BDINCIDNOTURNOCOL from QRH_EMP_TCOLCON C left join QRH_EMP_TCOL_ADM A on A.BDCODEMP = C.BDCODEMP and "
        "A.BDCODCOL = C.BDCODCOL" +
        JoinCalculoDoMes(prRef) + " where C.BDCODEMP = " + S(prCodEmp) + " and C.BDCODCOL = " + S(prCodCol));
    return !Eof();
}

bool TRH_COLCONMGR::Select_Calc_Ind_Aba_Cadastrais(int prCodEmp, int prCodCol, int prAno, int prMes) {
    CommandText("select C.BDCODEMP, C.BDCODCOL, C.BDCLASSECOL BDCODCLA, CLA.BDDESCCLA, C.BDSEXOCOL, C.BDDATANASCCOL, "
                "C.BDEMAILCOL, C.BDFORMAPAGTOCOL, coalesce(K.BDTIPOCOL, C.BDTIPOCOL) BDTIPOCOL from QRH_EMP_TCOLCON C "
                "left join QRH_BASE_TCLASSE CLA on CLA.BDCODCLA = C.BDCLASSECOL" +
                JoinCalculoDoMes(prAno * 100 + prMes) + " where C.BDCODEMP = " + S(prCodEmp) +
                " and C.BDCODCOL = " + S(prCodCol));
    return !Eof();
}

bool TRH_COLCONMGR::Search_Calculo_Individual_First(int prCodEmp, int, int) {
    CommandText("select first 1 * from QRH_EMP_TCOLCON where BDCODEMP = " + S(prCodEmp) + " order by BDCODCOL");
    return !Eof();
}

bool TRH_COLCONMGR::Search_Calculo_Individual_Last(int prCodEmp, int, int) {
    CommandText("select first 1 * from QRH_EMP_TCOLCON where BDCODEMP = " + S(prCodEmp) + " order by BDCODCOL desc");
    return !Eof();
}

bool TRH_COLCONMGR::Search_Calculo_Individual_Next(int prCodEmp, int prCodCol, int) {
    CommandText("select first 1 * from QRH_EMP_TCOLCON where BDCODEMP = " + S(prCodEmp) + " and BDCODCOL > " +
                S(prCodCol) + " order by BDCODCOL");
    return !Eof();
}

bool TRH_COLCONMGR::Search_Calculo_Individual_Prior(int prCodEmp, int prCodCol, int) {
    CommandText("select first 1 * from QRH_EMP_TCOLCON where BDCODEMP = " + S(prCodEmp) + " and BDCODCOL < " +
                S(prCodCol) + " order by BDCODCOL desc");
    return !Eof();
}

bool TRH_COLCONMGR::GetPrimeiroColaborador(int prCodEmp, int prCodCol, int) {
    std::unique_ptr<TRH_COLCONMGR> m(CreateMgr(nullptr));
    TRH_COLCONMGR &q = *m;
    q.CommandText("select min(BDCODCOL) BDCODCOL from QRH_EMP_TCOLCON where BDCODEMP = " + S(prCodEmp));
    return !q.Eof() && q.FN("BDCODCOL").AsInteger() == prCodCol;
}

bool TRH_COLCONMGR::GetUltimoColaborador(int prCodEmp, int prCodCol, int) {
    std::unique_ptr<TRH_COLCONMGR> m(CreateMgr(nullptr));
    TRH_COLCONMGR &q = *m;
    q.CommandText("select max(BDCODCOL) BDCODCOL from QRH_EMP_TCOLCON where BDCODEMP = " + S(prCodEmp));
    return !q.Eof() && q.FN("BDCODCOL").AsInteger() == prCodCol;
}

bool TRH_COLCONMGR::IsIntermitente(int prCodEmp, int prCodCol, int, int) {
    std::unique_ptr<TRH_COLCONMGR> m(CreateMgr(nullptr));
    TRH_COLCONMGR &q = *m;
    q.CommandText("select BDINTERMITENTE from QRH_EMP_TCOLCON where BDCODEMP = " + S(prCodEmp) +
                  " and BDCODCOL = " + S(prCodCol));
    return !q.Eof() && q.FN("BDINTERMITENTE").AsString() == "TRUE";
}

TRH_COLCONMGR::TTipoAvisoIntermitente TRH_COLCONMGR::VerificaIntermitente(TComponent *, int prCodEmp, int prCodCol,
                                                                          TTipoFormIntermitente prTipo, bool,
                                                                          const std::string &prTexto,
                                                                          std::vector<std::string> &prTextos) {
    std::string w = " where upper(coalesce(C.BDINTERMITENTE, 'FALSE')) = 'TRUE'";
    if (prCodEmp)
        w += " and C.BDCODEMP = " + S(prCodEmp);
    if (prCodCol)
        w += " and C.BDCODCOL = " + S(prCodCol);
    std::unique_ptr<TRH_COLCONMGR> m(CreateMgr(nullptr));
    TRH_COLCONMGR &q = *m;
    q.CommandText("select C.BDCODEMP, C.BDCODCOL, C.BDNOMCOL from QRH_EMP_TCOLCON C" + w +
                  " order by C.BDCODEMP, C.BDCODCOL");
    const std::string modelo = prTipo == TfaCalculo ? "modelo de cálculo" : "modelo de relatório";
    prTextos.clear();
    for (q.First(); !q.Eof(); q.Next())
        prTextos.push_back(prTexto + "Empresa: " + q.FN("BDCODEMP").AsString() +
                           ". Colaborador: " + q.FN("BDCODCOL").AsString() + " - " + q.FN("BDNOMCOL").AsString() +
                           ": possui contrato intermitente, portanto deverá ser utilizado o " + modelo +
                           " específico de intermitente!");
    return prTextos.empty() ? TfaNenhum : prTextos.size() == 1 ? TfaUnica : TfaVarias;
}

} // namespace folha
