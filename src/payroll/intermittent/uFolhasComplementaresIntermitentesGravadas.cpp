#include "payroll/intermittent/uFolhasComplementaresIntermitentesGravadas.h"

#include "payroll/intermittent/uCalculo_FolhaComplementarIntermitente.h"
#include "payroll/intermittent/uFolhaComplementarIntermitenteDBMGR.h"
#include "platform/Referencia.h"
#include "platform/jovcomp2/uEventosESocial.h"
#include "platform/jovconn/uConexao.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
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

//! The tables of the payslips of one convocation paid on one date (prComparacao "<": before it).
TabelasDaFolha TabelasDaConvocacao(int prConvocacao, int prPagamento, const char *prComparacao = "=") {
    TabelasDaFolha f;
    f.cabecalho = "QRHF_EMP_TFOLHACOMPINT";
    f.mes = "BDREFFN";
    f.termo = " and BDCODCONTTI = " + std::to_string(prConvocacao) + " and BDREFFC " + prComparacao + " " +
              std::to_string(prPagamento);
    f.ordem = "BDCODEMP, BDCODCOL, BDREFFN, BDCODCONTTI, BDREFFC";
    f.bases = "F.BDBINSSFC, F.BDINSSFC, F.BDBIRRFFC, F.BDIRRFFC, F.BDBFGTSFC, F.BDFGTSFC";
    f.liquido = "F.BDLIQUIDO";
    f.itens = "QRHF_EMP_TVERBAFCINT", f.item_referencia = "BDREFVFC", f.item_valor = "BDVALVFC";
    f.vinculos = "FCINT";
    f.tipo = "Folha complementar intermitente";
    return f;
}

//! The convocation's own intermittent payroll of the month (the bare header a complementary one inserts
//! has no items and pays nothing).
TabelasDaFolha TabelasDaFolhaIntermitente(int prConvocacao) {
    TabelasDaFolha f;
    f.cabecalho = "QRHF_EMP_TFOLHAINT";
    f.mes = "BDREFFN";
    f.termo = " and BDCODCONTTI = " + std::to_string(prConvocacao);
    f.ordem = "BDCODEMP, BDCODCOL, BDREFFN, BDCODCONTTI";
    f.bases = "F.BDBINSSFN, F.BDINSSFN, F.BDBIRRFFN, F.BDIRRFFN, F.BDBFGTSFN, F.BDFGTSFN";
    f.liquido = "F.BDLIQUIDO";
    f.itens = "QRHF_EMP_TVERBAINT", f.item_referencia = "BDREFVFN", f.item_valor = "BDVALVFN";
    f.vinculos = "INT";
    f.tipo = "Folha intermitente";
    return f;
}

void Soma(FigurasDoMes &prTotal, const Holerite &prHolerite) {
    prTotal.proventos += prHolerite.proventos;
    prTotal.descontos += prHolerite.descontos;
    prTotal.inss += prHolerite.inss;
    prTotal.irrf += prHolerite.irrf;
    prTotal.fgts += prHolerite.fgts;
}

//! What the convocation's earlier payrolls paid: its intermittent payroll of the month and the
//! complementary ones paid before prPagamento, as their payslips read.
FigurasDoMes Anterior(int prEmp, int prCol, int prRef, int prConvocacao, int prPagamento) {
    FigurasDoMes f;
    const SelecaoFolha colaborador{prRef, prEmp, false, {prCol}};
    LeFolhaGravada(TabelasDaFolhaIntermitente(prConvocacao), colaborador, [&](const Holerite &h) { Soma(f, h); });
    // Or, split among service takers, its shares.
    for (const auto &l : ConexaoAtual()
                             ->Query("select distinct BDORDEM from QRHF_EMP_TFOLHATOMINT where BDCODEMP = ? and "
                                     "BDCODCOL = ? and BDREFTOMADOR = ? and BDCODCONTTI = ? and BDTAGFT is null",
                                     {Variant(prEmp), Variant(prCol), Variant(prRef), Variant(prConvocacao)})
                             .rows) {
        TabelasDaFolha t;
        t.cabecalho = "QRHF_EMP_TFOLHATOMINT";
        t.mes = "BDREFTOMADOR";
        t.termo = " and BDCODCONTTI = " + std::to_string(prConvocacao) + " and BDORDEM = " + l[0].AsString();
        t.ordem = "BDCODEMP, BDCODCOL, BDREFTOMADOR, BDCODCONTTI, BDORDEM";
        t.bases = "F.BDBINSSFT, F.BDINSSFT, F.BDBIRRFFT, F.BDIRRFFT, F.BDBFGTSFT, F.BDFGTSFT";
        t.liquido = "F.BDLIQUIDO";
        t.itens = "QRHF_EMP_TVERBATOMINT", t.item_referencia = "BDREFVFT", t.item_valor = "BDVALVFT";
        t.vinculos = "TOMINT";
        t.cabecalho_termo = " and BDTAGFT is null";
        LeFolhaGravada(t, colaborador, [&](const Holerite &h) { Soma(f, h); });
    }
    LeFolhaGravada(TabelasDaConvocacao(prConvocacao, prPagamento, "<"), colaborador,
                   [&](const Holerite &h) { Soma(f, h); });
    return f;
}

TDateTime DataDaChave(int prChave) {
    return TDateTime::EncodeDate(prChave / 10000, prChave / 100 % 100, prChave % 100);
}

//! The stored payrolls of the selection: per employee, convocation and payment date, the convocation
//! with the hours of the payroll's hour items (classification 0.001); of one payment date when given.
std::map<std::tuple<int, int, int>, ConvocacaoHolerite> Convocacoes(const SelecaoFolha &prSelecao, int prPagamento) {
    std::map<std::tuple<int, int, int>, ConvocacaoHolerite> r;
    const auto q = ConexaoAtual()->Query(
        "select F.BDCODCOL, F.BDCODCONTTI, F.BDREFFC, CINT.BDDATAINISERVTI, CINT.BDDATAFIMSERVTI, F.BDDATAPAGFC, "
        "coalesce((select sum(V.BDREFVFC) from QRHF_EMP_TVERBAFCINT V join QRH_BASE_TVERBAS B on (B.BDCODVER = "
        "V.BDCODVER) where V.BDCODEMP = F.BDCODEMP and V.BDCODCOL = F.BDCODCOL and V.BDREFFN = F.BDREFFN and "
        "V.BDCODCONTTI = F.BDCODCONTTI and V.BDREFFC = F.BDREFFC and B.BDCLAVER starting with '0.001'), 0) from "
        "QRHF_EMP_TFOLHACOMPINT F left join QRH_EMP_TINTERMITENTE CINT on (CINT.BDCODEMP = F.BDCODEMP and "
        "CINT.BDCODCOL = F.BDCODCOL and CINT.BDCODCONTTI = F.BDCODCONTTI) where F.BDCODEMP = ? and F.BDREFFN = ?" +
            (prSelecao.todos ? std::string() : CondicaoColaboradores(prSelecao.colaboradores, "F.BDCODCOL")) +
            (prPagamento ? " and F.BDREFFC = " + std::to_string(prPagamento) : std::string()),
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

//! The complementary payrolls of intermittent convocations of a month: of one payment date (prPagamento,
//! YYYYMMDD), which the commands calculate, or (0) of every date, which they read and delete.
class TFolhaComplementarIntermitenteTipo final : public TTipoDeFolha {
public:
    explicit TFolhaComplementarIntermitenteTipo(int prPagamento = 0) : FPagamento(prPagamento) {}
    std::string Nome() const override { return "complementar-intermitente"; }
    std::string Descricao() const override { return "folha complementar intermitente"; }
    bool Feminino() const override { return true; }
    TDateTime Pagamento() const override { return FPagamento ? DataDaChave(FPagamento) : TDateTime(); }
    //! The month (FRefFolhaNormal) and the agreement are the run's, set by the host before the selection.
    TCalculo *CriaCalculo(TComponent *prOwner) const override {
        if (!FPagamento)
            return nullptr;
        auto *c = TCalculo::Create<TCalculo_FolhaComplementarIntermitente>(prOwner);
        c->FDataPagFolhaComp = DataDaChave(FPagamento);
        c->FRefFolhaComp = FPagamento;
        return c;
    }
    std::set<int> Gravados(int prEmp, int prRef, int prDe, int prAte) const override {
        std::set<int> r;
        for (const auto &l : ConexaoAtual()
                                 ->Query("select distinct BDCODCOL from QRHF_EMP_TFOLHACOMPINT where BDCODEMP = ? and "
                                         "BDREFFN = ? and BDCODCOL between ? and ? and (BDREFFC = ? or ? = 0)",
                                         {Variant(prEmp), Variant(prRef), Variant(prDe), Variant(prAte),
                                          Variant(FPagamento), Variant(FPagamento)})
                                 .rows)
            r.insert(l[0].AsInteger());
        return r;
    }
    //! An employee is stored whole when every convocation of the month with an intermittent payroll has
    //! its complementary payroll of the date.
    std::set<int> GravadosPorInteiro(int prEmp, int prRef, int prDe, int prAte) const override {
        std::set<int> r;
        for (const auto &l :
             ConexaoAtual()
                 ->Query("select F.BDCODCOL from QRHF_EMP_TFOLHAINT F where F.BDCODEMP = ? and F.BDREFFN = ? and "
                         "F.BDCODCOL between ? and ? and F.BDTAGFN is null group by F.BDCODCOL having "
                         "sum(iif(exists (select 1 from QRHF_EMP_TFOLHACOMPINT C where C.BDCODEMP = F.BDCODEMP and "
                         "C.BDCODCOL = F.BDCODCOL and C.BDREFFN = F.BDREFFN and C.BDCODCONTTI = F.BDCODCONTTI and "
                         "(C.BDREFFC = ? or ? = 0)), 0, 1)) = 0",
                         {Variant(prEmp), Variant(prRef), Variant(prDe), Variant(prAte), Variant(FPagamento),
                          Variant(FPagamento)})
                 .rows)
            r.insert(l[0].AsInteger());
        return r;
    }
    //! One payslip per convocation and payment date, in employee, convocation and date order, each with
    //! what the convocation's earlier payrolls paid and the convocation calculated again.
    TotaisFolha LeHolerites(const SelecaoFolha &prSelecao, const VisitaHolerite &prVisita) const override {
        const auto convocacoes = Convocacoes(prSelecao, FPagamento);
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
                Holerite &novo = holerites.back().second;
                novo.convocacao = convocacoes.at(chave);
                if (!prVisita)
                    return;
                ComplementarHolerite c;
                c.pagamento = DataDaChave(grupo.second);
                c.anterior = Anterior(prSelecao.empresa, h.codcol, prSelecao.competencia, grupo.first, grupo.second);
                c.recalculado = c.anterior;
                Soma(c.recalculado, h);
                novo.complementar = c;
            }));
        }
        std::sort(holerites.begin(), holerites.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
        if (prVisita)
            for (const auto &h : holerites)
                prVisita(h.second);
        return totais;
    }
    int ContaHolerites(const SelecaoFolha &prSelecao) const override {
        return int(Convocacoes(prSelecao, FPagamento).size());
    }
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

private:
    int FPagamento; //!< YYYYMMDD; 0: every date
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

const TTipoDeFolha &TipoDeFolhaComplementarIntermitente(int prPagamento) {
    // One kind per date for the program's life (a run names one or two).
    static std::mutex trava;
    static std::map<int, std::unique_ptr<const TFolhaComplementarIntermitenteTipo>> tipos;
    const std::lock_guard<std::mutex> guarda(trava);
    auto &tipo = tipos[prPagamento];
    if (!tipo)
        tipo = std::make_unique<const TFolhaComplementarIntermitenteTipo>(prPagamento);
    return *tipo;
}

} // namespace folha
