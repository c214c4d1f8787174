#include "payroll/normal/uLinhasOnline.h"

namespace folha {

std::string MontaCamposSql(const std::vector<std::string> &prCampos, const std::string &prOperador) {
    std::string s;
    for (const auto &c : prCampos)
        s += (s.empty() ? "" : " " + prOperador + " ") + "coalesce(" + c + ", 0)";
    return "(" + s + ")";
}

void LeLinhaCalculoOnline(TDAOFactory &q, TLinhaCalculoOnline &rc) {
    rc.CodEmp = q.FN("BDCODEMP").AsInteger();
    rc.CodCol = q.FN("BDCODCOL").AsInteger();
    rc.NomeCol = q.FN("BDNOMCOL").AsString();
    rc.Referencia = q.FN("BDREF").AsInteger();
    rc.Liquido = q.FN("BDLIQUIDO").AsCurrency();
    rc.Classe = q.FN("bdclasse").AsInteger();
    rc.DataRescisao = q.FN("BDDATARESCISAO").IsNull() ? TDateTime() : q.FN("BDDATARESCISAO").AsDateTime();
    rc.DemitidoNoMes = !rc.DataRescisao.IsNull();
    rc.Transferido = q.FN("BDTRANSFERENCIA").AsString() == "TRUE";
    rc.TipoGRRF = q.FN("bdTIPOGRRF").AsInteger();
}

} // namespace folha
