#include "payroll/intermittent/uFolhasComplementaresIntermitentesGravadas.h"

#include "payroll/intermittent/uFolhaComplementarIntermitenteDBMGR.h"
#include "platform/Referencia.h"
#include "platform/jovcomp2/uEventosESocial.h"
#include "platform/jovconn/uConexao.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <tuple>

namespace folha {

namespace {

std::string MesAno(int prRef) {
    char t[16];
    std::snprintf(t, sizeof t, "%02d/%04d", prRef % 100, prRef / 100);
    return t;
}
std::string DiaDaChave(int prChave) {
    char t[16];
    std::snprintf(t, sizeof t, "%02d/%02d/%04d", prChave % 100, prChave / 100 % 100, prChave / 10000);
    return t;
}
//! " and <coluna> in (...)" for the employees listed; empty for all.
std::string CondicaoColaboradores(const std::vector<int> &prCols, const std::string &prColuna = "BDCODCOL") {
    std::string lista;
    for (int c : prCols)
        lista += (lista.empty() ? "" : ",") + std::to_string(c);
    return lista.empty() ? "" : " and " + prColuna + " in (" + lista + ")";
}

//! The stored payrolls of the month and payment date: employee and convocation.
std::vector<std::pair<int, int>> Gravadas(int prEmp, const std::vector<int> &prCols, int prRef, int prPagamento) {
    std::vector<std::pair<int, int>> r;
    for (const auto &l : ConexaoAtual()
                             ->Query("select BDCODCOL, BDCODCONTTI from QRHF_EMP_TFOLHACOMPINT where BDCODEMP = ? and "
                                     "BDREFFN = ? and BDREFFC = ?" +
                                         CondicaoColaboradores(prCols) + " order by BDCODCOL, BDCODCONTTI",
                                     {Variant(prEmp), Variant(prRef), Variant(prPagamento)})
                             .rows)
        r.emplace_back(l[0].AsInteger(), l[1].AsInteger());
    return r;
}

//! The tables of the payslips of one convocation paid on one date.
TabelasDaFolha TabelasDaConvocacao(int prConvocacao, int prPagamento) {
    TabelasDaFolha f;
    f.cabecalho = "QRHF_EMP_TFOLHACOMPINT";
    f.mes = "BDREFFN";
    f.termo = " and BDCODCONTTI = " + std::to_string(prConvocacao) + " and BDREFFC = " + std::to_string(prPagamento);
    f.ordem = "BDCODEMP, BDCODCOL, BDREFFN, BDCODCONTTI, BDREFFC";
    f.bases = "F.BDBINSSFC, F.BDINSSFC, F.BDBIRRFFC, F.BDIRRFFC, F.BDBFGTSFC, F.BDFGTSFC";
    f.liquido = "F.BDLIQUIDO";
    f.itens = "QRHF_EMP_TVERBAFCINT", f.item_referencia = "BDREFVFC", f.item_valor = "BDVALVFC";
    f.vinculos = "FCINT";
    f.tipo = "Folha complementar intermitente";
    return f;
}

//! The stored payrolls of the selection: per employee, convocation and payment date, the convocation
//! with the hours of the payroll's hour items (classification 0.001).
std::map<std::tuple<int, int, int>, ConvocacaoHolerite> Convocacoes(const SelecaoFolha &prSelecao) {
    std::map<std::tuple<int, int, int>, ConvocacaoHolerite> r;
    const auto q = ConexaoAtual()->Query(
        "select F.BDCODCOL, F.BDCODCONTTI, F.BDREFFC, CINT.BDDATAINISERVTI, CINT.BDDATAFIMSERVTI, F.BDDATAPAGFC, "
        "coalesce((select sum(V.BDREFVFC) from QRHF_EMP_TVERBAFCINT V join QRH_BASE_TVERBAS B on (B.BDCODVER = "
        "V.BDCODVER) where V.BDCODEMP = F.BDCODEMP and V.BDCODCOL = F.BDCODCOL and V.BDREFFN = F.BDREFFN and "
        "V.BDCODCONTTI = F.BDCODCONTTI and V.BDREFFC = F.BDREFFC and B.BDCLAVER starting with '0.001'), 0) from "
        "QRHF_EMP_TFOLHACOMPINT F left join QRH_EMP_TINTERMITENTE CINT on (CINT.BDCODEMP = F.BDCODEMP and "
        "CINT.BDCODCOL = F.BDCODCOL and CINT.BDCODCONTTI = F.BDCODCONTTI) where F.BDCODEMP = ? and F.BDREFFN = ?" +
            (prSelecao.todos ? std::string() : CondicaoColaboradores(prSelecao.colaboradores, "F.BDCODCOL")),
        {Variant(prSelecao.empresa), Variant(prSelecao.competencia)});
    for (const auto &l : q.rows) {
        ConvocacaoHolerite c;
        c.codigo = l[1].AsInteger();
        c.inicio = l[3].IsNull() ? TDateTime() : l[3].AsDateTime();
        c.fim = l[4].IsNull() ? TDateTime() : l[4].AsDateTime();
        c.pagamento = l[5].IsNull() ? TDateTime() : l[5].AsDateTime();
        c.horas = l[6].AsCurrency();
        r.emplace(std::make_tuple(int(l[0].AsInteger()), c.codigo, int(l[2].AsInteger())), c);
    }
    return r;
}

class TFolhaComplementarIntermitenteTipo final : public TTipoDeFolha {
public:
    std::string Nome() const override { return "complementar-intermitente"; }
    std::string Descricao() const override { return "folha complementar intermitente"; }
    bool Feminino() const override { return true; }
    // The calculation is not offered by the commands yet.
    TCalculo *CriaCalculo(TComponent *) const override { return nullptr; }
    std::set<int> Gravados(int prEmp, int prRef, int prDe, int prAte) const override {
        std::set<int> r;
        for (const auto &l : ConexaoAtual()
                                 ->Query("select distinct BDCODCOL from QRHF_EMP_TFOLHACOMPINT where BDCODEMP = ? and "
                                         "BDREFFN = ? and BDCODCOL between ? and ?",
                                         {Variant(prEmp), Variant(prRef), Variant(prDe), Variant(prAte)})
                                 .rows)
            r.insert(l[0].AsInteger());
        return r;
    }
    //! One payslip per convocation and payment date, in employee, convocation and date order.
    TotaisFolha LeHolerites(const SelecaoFolha &prSelecao, const VisitaHolerite &prVisita) const override {
        const auto convocacoes = Convocacoes(prSelecao);
        std::map<std::pair<int, int>, std::vector<int>> grupos; // (convocation, payment key) -> employees
        for (const auto &[chave, c] : convocacoes)
            grupos[{std::get<1>(chave), std::get<2>(chave)}].push_back(std::get<0>(chave));
        TotaisFolha totais;
        std::vector<std::pair<std::tuple<int, int, int>, Holerite>> holerites;
        for (auto &[grupo, cols] : grupos) {
            std::sort(cols.begin(), cols.end());
            const SelecaoFolha s{prSelecao.competencia, prSelecao.empresa, false, cols};
            totais.Soma(LeFolhaGravada(TabelasDaConvocacao(grupo.first, grupo.second), s, [&](const Holerite &h) {
                const auto chave = std::make_tuple(h.codcol, grupo.first, grupo.second);
                holerites.emplace_back(chave, h);
                holerites.back().second.convocacao = convocacoes.at(chave);
            }));
        }
        std::sort(holerites.begin(), holerites.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
        if (prVisita)
            for (const auto &h : holerites)
                prVisita(h.second);
        return totais;
    }
    int ContaHolerites(const SelecaoFolha &prSelecao) const override { return int(Convocacoes(prSelecao).size()); }
    std::string VerificaExclusao(int, const std::vector<int> &, int) const override {
        return "A folha complementar intermitente se exclui pela data de pagamento: informe --pagamento AAAA-MM-DD.";
    }
    void Exclui(int, const std::vector<int> &, int) const override {}
    //! The payrolls paid in the months.
    int ContaPeriodo(int prEmp, int prDe, int prAte) const override {
        return ConexaoAtual()
            ->Query("select count(*) from QRHF_EMP_TFOLHACOMPINT where BDCODEMP = ? and BDDATAPAGFC between ? and ?",
                    {Variant(prEmp), Variant(PrimeiroDiaMes(prDe)), Variant(UltimoDiaMes(prAte))})
            .rows.at(0)
            .at(0)
            .AsInteger();
    }
    std::unique_ptr<TCalculoPadraoMGR> CriaMgrRecontabilizacao() const override {
        return std::unique_ptr<TCalculoPadraoMGR>(TQRHF_EMP_TFOLHACOMPINTMGR::CreateMgr(nullptr));
    }
    //! The entries of the payrolls paid in the months, through their links.
    TLancamentosGravados Lancamentos(int prEmp, int prDe, int prAte) const override {
        const Variant e(prEmp), de(prDe * 100 + 1), ate(prAte * 100 + 31);
        std::string vinculos;
        for (const char *t : {"TOL_QRHF_EMP_TCALC_FN_FC_INT", "TOL_QRHF_EMP_TVERBA_FCINT", "TOL_QRHF_EMP_TFGTS_FC_INT"})
            vinculos += std::string(vinculos.empty() ? "" : " union ") + "select BDCHAVE from " + t +
                        " where BDCODEMP = ? and BDREFFC between ? and ?";
        const auto q = ConexaoAtual()->Query(
            "select count(*), coalesce(sum(L.BDDEBITO), 0), coalesce(sum(L.BDCREDITO), 0) from (" + vinculos +
                ") K join QSUC_EMPRESAS_TLAN L on (L.BDCHAVE = K.BDCHAVE)",
            {e, de, ate, e, de, ate, e, de, ate});
        TLancamentosGravados t;
        t.lancamentos = q.rows.at(0).at(0).AsInteger();
        t.debito = q.rows.at(0).at(1).AsCurrency();
        t.credito = q.rows.at(0).at(2).AsCurrency();
        return t;
    }
};

} // namespace

std::string VerificaExclusaoComplementarIntermitente(int prEmp, const std::vector<int> &prCols, int prRef,
                                                     int prPagamento) {
    if (TevtFechaEvPerTolvo::EstaFechado(nullptr, prEmp, prRef, false))
        return "Este período encontra-se fechado no eSocial, para retificar/excluir o cálculo é necessário realizar "
               "o processo de reabertura do eSocial.";
    if (Gravadas(prEmp, prCols, prRef, prPagamento).empty())
        return "Não há folha complementar intermitente de " + MesAno(prRef) + " paga em " + DiaDaChave(prPagamento) +
               (prCols.empty() ? "" : " destes colaboradores") + " na empresa " + std::to_string(prEmp) + ".";
    // A later payroll of the same convocation and month deducted what this one paid: it goes first.
    const auto q = ConexaoAtual()->Query(
        "select min(L.BDREFFC) from QRHF_EMP_TFOLHACOMPINT F join QRHF_EMP_TFOLHACOMPINT L on (L.BDCODEMP = "
        "F.BDCODEMP and L.BDCODCOL = F.BDCODCOL and L.BDREFFN = F.BDREFFN and L.BDCODCONTTI = F.BDCODCONTTI and "
        "L.BDREFFC > F.BDREFFC) where F.BDCODEMP = ? and F.BDREFFN = ? and F.BDREFFC = ?" +
            CondicaoColaboradores(prCols, "F.BDCODCOL"),
        {Variant(prEmp), Variant(prRef), Variant(prPagamento)});
    if (!q.rows.at(0).at(0).IsNull())
        return "Há folha complementar intermitente de " + MesAno(prRef) + " paga depois, em " +
               DiaDaChave(q.rows.at(0).at(0).AsInteger()) + ", que descontou o que esta pagou: exclua-a antes.";
    return "";
}

int ContaComplementaresIntermitentes(int prEmp, const std::vector<int> &prCols, int prRef, int prPagamento) {
    std::set<int> cols;
    for (const auto &[col, conv] : Gravadas(prEmp, prCols, prRef, prPagamento))
        cols.insert(col);
    return int(cols.size());
}

std::vector<std::string> ExcluiComplementaresIntermitentes(int prEmp, const std::vector<int> &prCols, int prRef,
                                                           int prPagamento) {
    std::unique_ptr<TQRHF_EMP_TFOLHACOMPINTMGR> mgr(TQRHF_EMP_TFOLHACOMPINTMGR::CreateMgr(nullptr));
    for (const auto &[col, conv] : Gravadas(prEmp, prCols, prRef, prPagamento))
        mgr->ExcluiCalc(prEmp, col, prPagamento, conv, prRef);
    return {};
}

const TTipoDeFolha &TipoDeFolhaComplementarIntermitente() {
    static const TFolhaComplementarIntermitenteTipo tipo;
    return tipo;
}

} // namespace folha
