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
