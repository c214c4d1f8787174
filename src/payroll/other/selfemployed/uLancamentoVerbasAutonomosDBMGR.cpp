#include "payroll/other/selfemployed/uLancamentoVerbasAutonomosDBMGR.h"

#include <algorithm>
#include <cctype>

namespace folha {

bool TVerbaTerceiro::Vigente(TDateTime prData) const {
    auto parte = [](int v, int dflt) { return v == 0 ? dflt : v; };
    const int y = prData.Year(), m = prData.Month(), d = prData.Day();
    const int ini = parte(AnoIni, y) * 10000 + parte(MesIni, m) * 100 + parte(DiaIni, d);
    const int fim = parte(AnoFim, y) * 10000 + parte(MesFim, m) * 100 + parte(DiaFim, d);
    const int dia = y * 10000 + m * 100 + d;
    return ini <= dia && dia <= fim;
}

void TLancamentoVerbasAutonomosBase::SelectCalc(const std::string &prTerc) {
    std::string cond = prTerc;
    std::transform(cond.begin(), cond.end(), cond.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    for (size_t p = cond.find("BDCODCOL"); p != std::string::npos; p = cond.find("BDCODCOL", p))
        cond.replace(p, 8, "BDCODTER");
    const bool inclusao = FTabela == "QRHF_BASE_TVSTER";
    std::string sql = std::string("select BDCHAVE, BDCODTER, BDCODVER, BDANOINI, BDMESINI, BDDIAINI, BDANOFIM, "
                                  "BDMESFIM, BDDIAFIM, ") +
                      (inclusao ? "BDFORMULAVALOR, BDFORMULAREFERENCIA, BDFORMULAREFAUXILIAR" : "BDDESCCONDTER") +
                      " from " + FTabela;
    if (cond.find_first_not_of(" ") != std::string::npos)
        sql += " where " + cond;
    sql += " order by BDCODTER,BDCODVER";
    FLinhas.clear();
    for (const auto &row : ConexaoAtual()->Query(sql).rows) {
        auto i = [&](int k) { return row[k].IsNull() ? 0 : row[k].AsInteger(); };
        auto t = [&](size_t k) { return k >= row.size() || row[k].IsNull() ? std::string() : row[k].AsString(); };
        TVerbaTerceiro l{i(0), i(1), i(2), i(3), i(4), i(5), i(6), i(7), i(8), t(9)};
        if (inclusao) {
            l.FormulaRef = t(10);
            l.FormulaRefAux = t(11);
        }
        FLinhas.push_back(std::move(l));
    }
}

std::vector<TVerbaTerceiro> TLancamentoVerbasAutonomosBase::Vigentes(int prTer, TDateTime prData) const {
    std::vector<TVerbaTerceiro> r;
    for (const TVerbaTerceiro &l : FLinhas)
        if (l.CodTer == prTer && l.Vigente(prData))
            r.push_back(l);
    return r;
}

int TLancamentoVerbasAutonomosBase::ExisteRegistro(int prDiaInicial, int prMesInicial, int prAnoInicial, int prVerba,
                                                   int prAutonomo, int prChave) const {
    const TQueryResult r = ConexaoAtual()->Query(
        "select BDCHAVE from " + FTabela +
            " where BDCODTER = ? and BDCODVER = ? and BDANOINI = ? and BDMESINI = ? and BDDIAINI = ? and BDCHAVE <> ?",
        {Variant(prAutonomo), Variant(prVerba), Variant(prAnoInicial), Variant(prMesInicial), Variant(prDiaInicial),
         Variant(prChave)});
    return r.rows.empty() ? 0 : r.rows[0][0].AsInteger();
}

bool TLancamentoVerbasSimAutonomosMGR::GetVerbasTransportadorAssociadas(int prAutonomo, int prReferencia) {
    const TQueryResult r = ConexaoAtual()->Query(" SELECT X.BDCODTER, X.BDCODVER, X.BDMESINI, X.BDANOINI FROM "
                                                 "QRHF_BASE_TVSTER X WHERE X.BDCODTER = ? ORDER BY X.BDCODTER, "
                                                 "X.BDCODVER ",
                                                 {Variant(prAutonomo)});
    for (const auto &row : r.rows) {
        const int verba = row[1].AsInteger();
        if (verba < 121001 || verba > 121003)
            continue;
        const int inicio = (row[3].IsNull() ? 0 : row[3].AsInteger()) * 100 + (row[2].IsNull() ? 0 : row[2].AsInteger());
        if (inicio <= prReferencia)
            return true;
    }
    return false;
}

} // namespace folha
