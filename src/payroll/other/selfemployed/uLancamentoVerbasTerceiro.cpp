#include "payroll/other/selfemployed/uLancamentoVerbasTerceiro.h"

#include "platform/StringUtils.h"
#include "platform/ombrel/uEditColCon.h"

namespace folha {

bool TVerbaTerceiro::Vigente(TDateTime prData) const {
    auto parte = [](int v, int dflt) { return v == 0 ? dflt : v; };
    const int y = prData.Year(), m = prData.Month(), d = prData.Day();
    const int ini = parte(AnoIni, y) * 10000 + parte(MesIni, m) * 100 + parte(DiaIni, d);
    const int fim = parte(AnoFim, y) * 10000 + parte(MesFim, m) * 100 + parte(DiaFim, d);
    const int dia = y * 10000 + m * 100 + d;
    return ini <= dia && dia <= fim;
}

namespace verbasterceiro {

std::string Where(const std::string &prTerc) {
    std::string cond = UpperCase(prTerc);
    for (size_t p = cond.find("BDCODCOL"); p != std::string::npos; p = cond.find("BDCODCOL", p))
        cond.replace(p, 8, "BDCODTER");
    return Trim(cond).empty() ? "" : " where " + cond;
}

std::string SqlPesquisa(const std::string &prTabela, int prDia, int prMes, int prAno, int prVerba, int prAutonomo,
                        int prChave) {
    // Only integers reach the text (an empty control is 0).
    auto n = [](int v) { return std::to_string(v); };
    return "select * from " + prTabela + " where BDCODTER = " + n(prAutonomo) + " and BDCODVER = " + n(prVerba) +
           " and BDANOINI = " + n(prAno) + " and BDMESINI = " + n(prMes) + " and BDDIAINI = " + n(prDia) +
           " and BDCHAVE <> " + n(prChave);
}

std::string SqlConsulta(const std::string &prAlias, const std::string &prTabela, int prTerceiro) {
    const std::string &a = prAlias;
    return "select " + a + ".bdcodter," + a + ".bdCHAVE," + a + ".bdCODVER,tve.bddescver," + " " + a + ".bddiaini," +
           a + ".bdmesini," + a + ".BDANOINI," + " " + a + ".bddiAFIM," + a + ".bdmesFIM," + a + ".BDANOFIM" +
           " from " + prTabela + " " + a + ", qrh_base_tverbas tve" + " where tve.bdcodver = " + a + ".bdcodver" +
           " and bdcodTer = " + std::to_string(prTerceiro) + " order by " + a + ".bdCODVER, " + a + ".BDANOINI, " + a +
           ".bdmesini, " + a + ".bddiaini";
}

int TerceiroDoMestre(const TEdit_ColCon *prMestre) {
    return prMestre && !prMestre->Selecao().empty() ? prMestre->Selecao().front() : 0;
}

std::vector<TVerbaTerceiro> Vigentes(const std::vector<TVerbaTerceiro> &prLinhas, int prTer, TDateTime prData) {
    std::vector<TVerbaTerceiro> r;
    for (const TVerbaTerceiro &l : prLinhas)
        if (l.CodTer == prTer && l.Vigente(prData))
            r.push_back(l);
    return r;
}

} // namespace verbasterceiro
} // namespace folha
