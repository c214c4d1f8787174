/*
 * Implements the complementary payroll as a kind of the payroll registry, plus the check, deletion
 * and listing of stored ones by payment date. Two header tables feed nearly everything:
 * QRHF_EMP_TFOLHACOMP holds whole payrolls and QRHF_EMP_TFOLTOMCOMP the shares per service taker,
 * so the queries here read both. A kind object carries one payment date, or 0 for every date; the
 * dateless one lists the month's dates and hands each to its dated object. Deletion goes through
 * the free functions, which need a date.
 */
#include "payroll/complementary/uFolhasComplementaresGravadas.h"

#include "payroll/complementary/uCalculo_FolhaComplementar.h"
#include "payroll/complementary/uFolhaComplementarDBMGR.h"
#include "payroll/complementary/uFolhaComplementarParcelamento.h"
#include "payroll/complementary/uFolhaComplementarTomadorDBMGR.h"
#include "platform/Referencia.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "platform/jovconn/uConexao.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>

namespace folha {

namespace {

// The month is an integer YYYYMM: 202403 gives 202403 % 100 = 3 and 202403 / 100 = 2024, so
// "03/2024".
std::string MesAno(int prRef) {
    char t[16];
    std::snprintf(t, sizeof t, "%02d/%04d", prRef % 100, prRef / 100);
    return t;
}
// Splits a YYYYMMDD key by division: 20240315 gives day 15, month 202403 % 100 = 3 and year 2024,
// so "15/03/2024".
std::string DiaDaChave(int prChave) {
    char t[16];
    std::snprintf(t, sizeof t, "%02d/%02d/%04d", prChave % 100, prChave / 100 % 100, prChave / 10000);
    return t;
}

//! The employees of the month and payment date (plain and per taker), each once: code and linked month.
std::vector<std::pair<int, int>> Gravadas(int prEmp, const std::vector<int> &prCols, int prRef, int prPagamento) {
    std::vector<std::pair<int, int>> r;
    // "union all" may bring several rows of one employee, one per share; the grouping folds them
    // into one. The maximum keeps a linked month such as 202403 over the 0 that stands for no
    // link. Parameters are positional, so the three values are repeated for the second select.
    const auto q = ConexaoAtual()->Query(
        "select BDCODCOL, max(coalesce(BDREFVINCFN, 0)) from (select BDCODCOL, BDREFVINCFN from QRHF_EMP_TFOLHACOMP "
        "where BDCODEMP = ? and BDREFFN = ? and BDREFFC = ? union all select BDCODCOL, BDREFVINCFN from "
        "QRHF_EMP_TFOLTOMCOMP where BDCODEMP = ? and BDREFTOMADOR = ? and BDREFFC = ?) group by BDCODCOL "
        "order by BDCODCOL",
        {Variant(prEmp), Variant(prRef), Variant(prPagamento), Variant(prEmp), Variant(prRef), Variant(prPagamento)});
    for (const auto &l : q.rows) {
        const int col = l[0].AsInteger();
        // An empty list means every employee. The filter runs on the rows already read, so the
        // result stays in employee code order.
        if (prCols.empty() || std::find(prCols.begin(), prCols.end(), col) != prCols.end())
            r.emplace_back(col, l[1].AsInteger());
    }
    return r;
}

// Meant for queries that return a row even when nothing matches, such as count(*), because the
// first cell is read without checking for an empty result.
int ContaConsulta(const std::string &prSql, const std::vector<Variant> &prParams) {
    return ConexaoAtual()->Query(prSql, prParams).rows.at(0).at(0).AsInteger();
}

//! The payment dates (YYYYMMDD) of the month's stored complementary payrolls of the selection.
std::vector<int> DatasDePagamento(const SelecaoFolha &prSelecao) {
    std::vector<int> datas;
    // A plain "union" drops repeated dates, so a date found in both tables is listed once and its
    // payslips are not visited twice. Only the company and month of the selection are used; its
    // employees do not narrow the dates.
    for (const auto &l : ConexaoAtual()
                             ->Query("select BDREFFC from QRHF_EMP_TFOLHACOMP where BDCODEMP = ? and BDREFFN = ? "
                                     "union select BDREFFC from QRHF_EMP_TFOLTOMCOMP where BDCODEMP = ? and "
                                     "BDREFTOMADOR = ? order by 1",
                                     {Variant(prSelecao.empresa), Variant(prSelecao.competencia),
                                      Variant(prSelecao.empresa), Variant(prSelecao.competencia)})
                             .rows)
        datas.push_back(l[0].AsInteger());
    return datas;
}

// Adds to the running total without clearing it, so one total can gather several payslips.
void Soma(FigurasDoMes &prTotal, const Holerite &prHolerite) {
    prTotal.proventos += prHolerite.proventos;
    prTotal.descontos += prHolerite.descontos;
    prTotal.inss += prHolerite.inss;
    prTotal.irrf += prHolerite.irrf;
    prTotal.fgts += prHolerite.fgts;
}

//! The complementary payrolls of a month: of one payment date (prPagamento, YYYYMMDD), which the commands
//! calculate, or (0) of every date, which they read and delete.
class TFolhaComplementarTipo final : public TTipoDeFolha {
public:
    explicit TFolhaComplementarTipo(int prPagamento = 0) : FPagamento(prPagamento) {}
    std::string Nome() const override { return "complementar"; }
    std::string Descricao() const override { return "folha complementar"; }
    bool Feminino() const override { return true; }
    bool RateadaPorTomador() const override { return true; }
    //! It reads the month's earlier payrolls, stored before the run: a batch can be written while the
    //! next is calculated.
    bool GravaEmSegundoPlano() const override { return true; }
    TDateTime Pagamento() const override { return FPagamento ? DataDaChave(FPagamento) : TDateTime(); }
    //! The month (RefFolhaNormal) is the run's, set by the host before the selection.
    TCalculo *CriaCalculo(TComponent *prOwner) const override {
        // A calculation needs one payment date; the dateless kind returns null, and the caller
        // must expect it.
        if (!FPagamento)
            return nullptr;
        auto *c = TCalculo::Create<TCalculo_FolhaComplementar>(prOwner);
        // The same date goes in twice, as a date and as its YYYYMMDD key; both come from
        // FPagamento so that they cannot disagree.
        c->SetDataPagFolhaComp(DataDaChave(FPagamento));
        c->SetRefFolhaComplementar(FPagamento);
        return c;
    }
    std::set<int> Gravados(int prEmp, int prRef, int prDe, int prAte) const override {
        std::set<int> r;
        // FPagamento is bound twice in each select: with 0 the test "? = 0" holds and every date
        // passes, with 20240315 only that date does. The twelve values must follow the order of
        // the placeholders.
        for (const auto &l : ConexaoAtual()
                                 ->Query("select BDCODCOL from QRHF_EMP_TFOLHACOMP where BDCODEMP = ? and "
                                         "BDREFFN = ? and BDCODCOL between ? and ? and (BDREFFC = ? or ? = 0) union "
                                         "select BDCODCOL from QRHF_EMP_TFOLTOMCOMP where BDCODEMP = ? and "
                                         "BDREFTOMADOR = ? and BDCODCOL between ? and ? and (BDREFFC = ? or ? = 0)",
                                         {Variant(prEmp), Variant(prRef), Variant(prDe), Variant(prAte),
                                          Variant(FPagamento), Variant(FPagamento), Variant(prEmp), Variant(prRef),
                                          Variant(prDe), Variant(prAte), Variant(FPagamento), Variant(FPagamento)})
                                 .rows)
            r.insert(l[0].AsInteger());
        return r;
    }
    //! Each payslip with what the month's earlier payrolls paid and the month calculated again; without a
    //! date, the payslips of each date in turn.
    TotaisFolha LeHolerites(const SelecaoFolha &prSelecao, const VisitaHolerite &prVisita) const override {
        // An employee paid on two dates is visited twice, once per date, and both payslips enter
        // the totals.
        if (!FPagamento) {
            TotaisFolha totais;
            for (int data : DatasDePagamento(prSelecao))
                totais.Soma(TipoDeFolhaComplementar(data).LeHolerites(prSelecao, prVisita));
            return totais;
        }
        // With no visitor only the totals are wanted, so the reading of earlier payrolls and
        // instalments, which costs queries per payslip, is skipped.
        if (!prVisita)
            return LeFolhaGravada(Tabelas(), prSelecao, nullptr);
        // Asked once for the whole month, so that payslips of a payroll without instalments cost
        // no lookup each.
        const bool parcelada = TemParcelas(prSelecao.empresa, prSelecao.competencia, FPagamento);
        return LeFolhaGravada(Tabelas(), prSelecao, [&](const Holerite &prHolerite) {
            Holerite h = prHolerite;
            ComplementarHolerite c;
            c.pagamento = DataDaChave(FPagamento);
            // If the earlier payrolls paid 3,000.00 in earnings and this one pays 200.00, anterior
            // holds 3,000.00 and recalculado 3,200.00. The copy must come before the sum, or
            // anterior would include this payslip too.
            c.anterior = Anterior(prSelecao.empresa, h.codcol, prSelecao.competencia);
            c.recalculado = c.anterior;
            Soma(c.recalculado, h);
            if (parcelada)
                c.parcelas =
                    ParcelasDoHolerite(prSelecao.empresa, h.codcol, prSelecao.competencia, FPagamento, h.itens);
            h.complementar = c;
            prVisita(h);
        });
    }
    int ContaHolerites(const SelecaoFolha &prSelecao) const override {
        // The dateless count adds up the counts of each date, matching the visits of LeHolerites,
        // whereas Gravados returns an employee once however many dates there are.
        if (FPagamento)
            return ContaFolhaGravada(Tabelas(), prSelecao);
        int n = 0;
        for (int data : DatasDePagamento(prSelecao))
            n += TipoDeFolhaComplementar(data).ContaHolerites(prSelecao);
        return n;
    }
    // Refuses whatever the arguments, even when the object has a date: deletion is done by
    // ExcluiComplementares, and Exclui below is left empty.
    std::string VerificaExclusao(int, const std::vector<int> &, int) const override {
        return "A folha complementar se exclui pela data de pagamento: informe --pagamento AAAA-MM-DD.";
    }
    void Exclui(int, const std::vector<int> &, int) const override {}
    //! The payrolls paid in the months.
    int ContaPeriodo(int prEmp, int prDe, int prAte) const override {
        // The range is on the payment date, not on the payroll's month, and runs from the first
        // day of prDe to the last day of prAte. Rows are counted, so an employee split among
        // takers counts once per share.
        const Variant e(prEmp), de(PrimeiroDiaMes(prDe)), ate(UltimoDiaMes(prAte));
        return ContaConsulta("select count(*) from QRHF_EMP_TFOLHACOMP where BDCODEMP = ? and BDDATAPAGFC between ? "
                             "and ?",
                             {e, de, ate}) +
               ContaConsulta("select count(*) from QRHF_EMP_TFOLTOMCOMP where BDCODEMP = ? and BDDATAPAGFC between ? "
                             "and ?",
                             {e, de, ate});
    }
    std::unique_ptr<TCalculoPadraoMGR> CriaMgrRecontabilizacao() const override {
        return std::unique_ptr<TCalculoPadraoMGR>(TFolhaComplementarMGR::CreateMgr(nullptr));
    }
    //! The employees paid per service taker are posted again share by share, after the others.
    int Recontabiliza(int prEmp, int prDe, int prAte, TInconsistencias_JOV &prLista) const override {
        // The manager of the taker shares is passed as a factory, so the callee decides when to
        // create it and owns the result.
        return RecontabilizaComParcelas(prEmp, prDe, prAte, prLista, [] {
            return std::unique_ptr<TCalculoPadraoMGR>(TFolhaComplementarTomadorMGR::CreateMgr(nullptr));
        });
    }
    //! The entries of the payrolls paid in the months, through their links.
    TLancamentosGravados Lancamentos(int prEmp, int prDe, int prAte) const override {
        // The links are compared by integer date key: for 202402 the bounds are 20240201 and
        // 20240231. Day 31 need not exist in the month, since the upper bound is only compared as
        // a number.
        const Variant e(prEmp), de(PrimeiroDiaMes(prDe).Year() * 10000 + PrimeiroDiaMes(prDe).Month() * 100 + 1),
            ate(prAte * 100 + 31);
        std::string vinculos;
        std::vector<Variant> params;
        for (const char *t : {"TOL_QRHF_EMP_TCALC_FN_FC", "TOL_QRHF_EMP_TVERBA_FN_FC", "TOL_QRHF_EMP_TFGTS_FC",
                              "TOL_QRHF_EMP_TCALC_FT_FC", "TOL_QRHF_EMP_TVERBA_FT_FC", "TOL_QRHF_EMP_TFGTS_FT_FC"}) {
            // "union" without "all" keeps each entry key once, so an entry linked from more than
            // one table is not summed twice. Each pass adds three placeholders and, below, their
            // three values in the same order.
            vinculos += std::string(vinculos.empty() ? "" : " union ") + "select BDCHAVE from " + t +
                        " where BDCODEMP = ? and BDREFFC between ? and ?";
            params.insert(params.end(), {e, de, ate});
        }
        // The sums are null when no entry matches; coalesce turns them into 0 before they are read
        // as currency.
        const auto q = ConexaoAtual()->Query(
            "select count(*), coalesce(sum(L.BDDEBITO), 0), coalesce(sum(L.BDCREDITO), 0) from (" + vinculos +
                ") K join QSUC_EMPRESAS_TLAN L on (L.BDCHAVE = K.BDCHAVE)",
            params);
        TLancamentosGravados t;
        t.lancamentos = q.rows.at(0).at(0).AsInteger();
        t.debito = q.rows.at(0).at(1).AsCurrency();
        t.credito = q.rows.at(0).at(2).AsCurrency();
        return t;
    }

private:
    int FPagamento; //!< YYYYMMDD; 0: every date

    //! The tables, narrowed to the payment date when there is one.
    const TabelasDaFolha &Tabelas() const {
        // Kind objects are shared for the program's life and this method is const, so the mutable
        // tables are filled under call_once: concurrent readers wait until both are complete.
        std::call_once(FTabelasFeitas, [this] {
            TabelasDaFolha &f = FTabelas;
            f.cabecalho = "QRHF_EMP_TFOLHACOMP";
            f.mes = "BDREFFN";
            // With 0 the term stays empty and the tables cover every date; with a date it reads,
            // for instance, " and BDREFFC = 20240315".
            if (FPagamento)
                f.termo = " and BDREFFC = " + std::to_string(FPagamento);
            f.ordem = "BDCODEMP, BDCODCOL, BDREFFN, BDREFFC";
            f.bases = "F.BDBINSSFC, F.BDINSSFC, F.BDBIRRFFC, F.BDIRRFFC, F.BDBFGTSFC, F.BDFGTSFC";
            f.liquido = "F.BDLIQUIDO";
            f.itens = "QRHF_EMP_TVERBAFC", f.item_referencia = "BDREFVFC", f.item_valor = "BDVALVFC";
            f.vinculos = "FN_FC";
            f.tipo = "Folha complementar";
            // The employees split among service takers: their shares, read as the payslip's sum.
            TabelasDaFolha &t = FTabelasTomador;
            t.cabecalho = "QRHF_EMP_TFOLTOMCOMP";
            t.mes = "BDREFTOMADOR";
            t.termo = f.termo;
            t.ordem = "BDCODEMP, BDCODCOL, BDREFTOMADOR, BDREFFC, BDORDEM";
            t.bases = "F.BDBINSSFC, F.BDINSSFC, F.BDBIRRFFC, F.BDIRRFFC, F.BDBFGTSFC, F.BDFGTSFC";
            t.itens = "QRHF_EMP_TVERBAFCTOMADOR", t.item_referencia = "BDREFVFC", t.item_valor = "BDVALVFC";
            t.vinculos = "FT_FC";
            // Points at a member of this same object. The once_flag makes the class neither
            // copyable nor movable, which keeps the pointer valid.
            f.por_tomador = &FTabelasTomador;
        });
        return FTabelas;
    }
    mutable std::once_flag FTabelasFeitas;
    mutable TabelasDaFolha FTabelas;
    mutable TabelasDaFolha FTabelasTomador; //!< the shares of the employees split among takers

    //! What the month's earlier payrolls paid the employee: its normal payroll (per service taker too) and
    //! the complementary payrolls paid before this one, as their payslips read.
    FigurasDoMes Anterior(int prEmp, int prCol, int prRef) const {
        FigurasDoMes f;
        const SelecaoFolha colaborador{prRef, prEmp, false, {prCol}};
        LeFolhaGravada(TabelasFolhaNormal(), colaborador, [&](const Holerite &h) { Soma(f, h); });
        // Tabelas() must run before FTabelasTomador is copied below, as that call is what fills
        // it. Working on copies leaves the shared tables untouched.
        TabelasDaFolha antes = Tabelas();
        // Strictly earlier: for 20240315 a payroll paid on 20240310 enters and the one of 20240315
        // does not, as the caller adds that one itself.
        antes.termo = " and BDREFFC < " + std::to_string(FPagamento);
        TabelasDaFolha antesPorTomador = FTabelasTomador;
        antesPorTomador.termo = antes.termo;
        // The copied pointer still leads to the member table, whose term selects this payment
        // date; without this line the shares would be read for the wrong dates.
        antes.por_tomador = &antesPorTomador;
        LeFolhaGravada(antes, colaborador, [&](const Holerite &h) { Soma(f, h); });
        return f;
    }
};

} // namespace

std::string VerificaExclusaoComplementar(int prEmp, const std::vector<int> &prCols, int prRef, int prPagamento) {
    // Refuses only when none of the given employees has a payroll on that date; if some have one,
    // the others are passed over without a message.
    if (Gravadas(prEmp, prCols, prRef, prPagamento).empty())
        return "Não há folha complementar de " + MesAno(prRef) + " paga em " + DiaDaChave(prPagamento) +
               (prCols.empty() ? "" : " destes colaboradores") + " na empresa " + std::to_string(prEmp) + ".";
    return "";
}

// Uses the same selection as ExcluiComplementares, so the number announced is that of the
// employees it goes through.
int ContaComplementares(int prEmp, const std::vector<int> &prCols, int prRef, int prPagamento) {
    return int(Gravadas(prEmp, prCols, prRef, prPagamento).size());
}

std::vector<std::string> ExcluiComplementares(int prEmp, const std::vector<int> &prCols, int prRef, int prPagamento) {
    TInconsistencias_JOV avisos;
    std::unique_ptr<TFolhaComplementarMGR> mgr(TFolhaComplementarMGR::CreateMgr(nullptr));
    // The list is read in full before the first deletion, so removing rows does not disturb the
    // loop, and each linked month is known before its row goes.
    for (const auto &[col, vinculo] : Gravadas(prEmp, prCols, prRef, prPagamento)) {
        TFolhaComplementarMGR::ConsisteRefVincFN(&avisos, prEmp, col, vinculo);
        // ExcluiCalc takes the payment date before the month, the reverse of Gravadas; both are
        // integers, so the compiler would not notice a swap.
        mgr->ExcluiCalc(prEmp, col, prPagamento, prRef);
    }
    std::vector<std::string> textos;
    for (const auto &a : avisos.Itens())
        textos.push_back(a.Texto);
    return textos;
}

const TTipoDeFolha &TipoDeFolhaComplementar() {
    static const TFolhaComplementarTipo tipo;
    return tipo;
}

const TTipoDeFolha &TipoDeFolhaComplementar(int prPagamento) {
    // One kind per date for the program's life (a run names one or two).
    static std::mutex trava;
    // The map owns each object by pointer and nothing is ever removed, so a returned reference
    // stays valid after the lock is released and later dates are added.
    static std::map<int, std::unique_ptr<const TFolhaComplementarTipo>> tipos;
    // Held over both the lookup and the creation, so two threads asking for a new date get the
    // same object.
    const std::lock_guard<std::mutex> guarda(trava);
    auto &tipo = tipos[prPagamento];
    if (!tipo)
        tipo = std::make_unique<const TFolhaComplementarTipo>(prPagamento);
    return *tipo;
}

std::vector<TMesComplementarGravado> MesesComplementaresPagos(int prEmp, int prPagamento, int prDe, int prAte) {
    std::vector<TMesComplementarGravado> meses;
    // Both selects take company, payment date, first and last month in this order and return the
    // same five columns, which lets one loop serve both. Each amount has its own coalesce, because
    // one null would make the whole sum null.
    const std::vector<Variant> params{Variant(prEmp), Variant(prPagamento), Variant(prDe), Variant(prAte)};
    for (const char *sql :
         {"select BDCODCOL, BDREFFN, coalesce(BDVERCALCRRA, 0), coalesce(BDBIRRFFC, 0) + coalesce(BDBIRRF13FC, 0), "
          "coalesce(BDIRRFFC, 0) + coalesce(BDIRRF13FC, 0) + coalesce(BDIRRFFEFC, 0) from QRHF_EMP_TFOLHACOMP where "
          "BDCODEMP = ? and BDREFFC = ? and BDREFFN between ? and ?",
          "select BDCODCOL, BDREFTOMADOR, coalesce(BDVERCALCRRA, 0), coalesce(BDBIRRFFC, 0) + coalesce(BDBIRRF13FC, "
          "0), coalesce(BDIRRFFC, 0) + coalesce(BDIRRF13FC, 0) + coalesce(BDIRRFFEFC, 0) from QRHF_EMP_TFOLTOMCOMP "
          "where BDCODEMP = ? and BDREFFC = ? and BDREFTOMADOR between ? and ?"})
        for (const auto &l : ConexaoAtual()->Query(sql, params).rows)
            meses.push_back(
                {l[0].AsInteger(), l[1].AsInteger(), l[2].AsInteger() == 1, l[3].AsCurrency(), l[4].AsCurrency()});
    return meses;
}

} // namespace folha
