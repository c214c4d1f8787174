/*
 * Lets the commands treat stored one-off payrolls as one more kind of payroll, and reads the type
 * register and the launch plan for them. A kind object holds just a type code and a payment date
 * key; with date key 0 it stands for every type and date, and it reads and counts payslips by
 * passing the work to one dated kind per type and date stored in the month. The dated kinds come
 * from a cache shared by the whole program, so they keep no state of a run. The grouping functions
 * at the end turn stored payrolls or plan rows into lists of employees per type and date.
 */
#include "payroll/other/oneoff/uFolhasAvulsasGravadas.h"

#include "payroll/other/oneoff/uCalculo_FolhaAvulsa.h"
#include "payroll/other/oneoff/uQRHF_EMP_TFOLHAAVULSADBMGR.h"
#include "payroll/other/oneoff/uQRHF_EMP_TPLANLANC_FADBMGR.h"
#include "platform/Exceptions.h"
#include "platform/Referencia.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "platform/jovconn/uConexao.h"
#include "platform/ombrel/uCalculoPadraoMGR.h"

#include <map>
#include <memory>
#include <mutex>
#include <set>

namespace folha {

namespace {

std::string S(int n) { return std::to_string(n); }

// Takes the first column of the first row, so the query must return at least one row; a count(*)
// without grouping does, even when nothing matches.
int ContaConsulta(const std::string &prSql, const std::vector<Variant> &prParams) {
    return ConexaoAtual()->Query(prSql, prParams).rows.at(0).at(0).AsInteger();
}

// Packs a date as YYYYMMDD, so 15 March 2024 gives 20240000 + 300 + 15 = 20240315. Keys sort in
// date order, and DataDaChave turns one back into a date.
int Chave(TDateTime d) { return d.Year() * 10000 + d.Month() * 100 + d.Day(); }

//! The stored one-off payrolls of a type and date read as payslips: the header, its items and the links
//! of its entries share the company, employee and payment month (BDREF) and are narrowed to the key.
TabelasDaFolha Tabelas(int prCodTCA, TDateTime prData) {
    TabelasDaFolha f;
    f.cabecalho = "QRHF_EMP_TFOLHAAVULSA";
    f.mes = "BDREF";
    // This text extends a where clause, hence the leading " and ". Its values are written into the
    // SQL rather than bound, so the date has to go through SqlLiteral.
    f.termo = " and BDCODTCA = " + S(prCodTCA) + " and BDDATAFA = " + SqlLiteral(Variant(prData));
    f.ordem = "BDCODEMP, BDCODCOL, BDCODTCA, BDDATAFA";
    // INSS and FGTS as the items bore them; the income tax of both kinds shown together.
    // The IRRF base shown is the taxable income before deductions, where the calculation stored it.
    f.bases = "F.BDBINSSFA, F.BDINSSFA, coalesce(nullif(F.BDBASEIRBRUTARED, 0), F.BDBIRRFFA + F.BDDIRRFFA), "
              "F.BDIRRFFA + F.BDIRRFPLRFA, F.BDBFGTSFA, F.BDFGTSFA";
    f.liquido = "F.BDLIQUIDO";
    f.itens = "QRHF_EMP_TVERBAFA", f.item_referencia = "BDREFVFA", f.item_valor = "BDVALVFA";
    f.vinculos = "FA";
    f.tipo = "Folha avulsa";
    return f;
}

class TFolhaAvulsaTipo final : public TTipoDeFolha {
public:
    //! prPagamento 0: every type and date (the registry's, which reads and counts but calculates none).
    TFolhaAvulsaTipo(int prCodTCA = 0, int prPagamento = 0) : FCodTCA(prCodTCA), FPagamento(prPagamento) {}
    std::string Nome() const override { return "avulsa"; }
    std::string Descricao() const override { return "folha avulsa"; }
    bool Feminino() const override { return true; }
    // The registry's kind has no date of its own and answers with a default TDateTime.
    TDateTime Pagamento() const override { return FPagamento ? DataDaChave(FPagamento) : TDateTime(); }
    //! A later profit sharing of the year reads the IRRF records the earlier batches wrote: each batch
    //! is written before the next is calculated.
    bool GravaEmSegundoPlano() const override { return false; }

    TCalculo *CriaCalculo(TComponent *prOwner) const override {
        // Without a payment date there is nothing to calculate, so callers must be ready for a
        // null calculator from the registry's kind.
        if (!FPagamento)
            return nullptr;
        auto *c = TCalculo::Create<TCalculo_FolhaAvulsa>(prOwner);
        // Type and date are settings of the run and have to be in place before Select_Calc, so
        // they are set before the calculator is handed out.
        c->SetCODTCA(FCodTCA);
        c->SetDataPagto(DataDaChave(FPagamento));
        return c;
    }
    bool TotaisDoLote(TCalculo &prCalculo, TotaisFolha &prTotais) const override {
        const auto *c = dynamic_cast<TCalculo_FolhaAvulsa *>(&prCalculo);
        // A calculator of another kind leaves prTotais untouched; false tells the caller not to
        // use it.
        if (!c)
            return false;
        // These are the totals of the open batch, so this has to be called before the batch is
        // committed.
        const TTotaisLote l = c->TotaisDoLote();
        prTotais.colaboradores = l.Colaboradores;
        prTotais.proventos = l.Proventos;
        prTotais.descontos = l.Descontos;
        prTotais.liquido = l.Liquido;
        prTotais.inss = l.INSS;
        prTotais.irrf = l.IRRF;
        prTotais.fgts = l.FGTS;
        prTotais.debito = l.Debito;
        prTotais.credito = l.Credito;
        return true;
    }

    // Type and date are each bound twice so that 0 switches the filter off: with type 0 the test
    // becomes "BDCODTCA = 0 or 0 = 0", true for every row. The set keeps an employee once even
    // when he has several one-off payrolls in the month.
    std::set<int> Gravados(int prEmp, int prRef, int prDe, int prAte) const override {
        std::set<int> r;
        for (const auto &l :
             ConexaoAtual()
                 ->Query("select BDCODCOL from QRHF_EMP_TFOLHAAVULSA where BDCODEMP = ? and BDREF = ? and BDCODCOL "
                         "between ? and ? and (BDCODTCA = ? or ? = 0) and (BDDATAFA = ? or ? = 0)",
                         {Variant(prEmp), Variant(prRef), Variant(prDe), Variant(prAte), Variant(FCodTCA),
                          Variant(FCodTCA), FPagamento ? Variant(DataDaChave(FPagamento)) : Variant(TDateTime()),
                          Variant(FPagamento)})
                 .rows)
            r.insert(l[0].AsInteger());
        return r;
    }

    TotaisFolha LeHolerites(const SelecaoFolha &prSelecao, const VisitaHolerite &prVisita) const override {
        // Each key found in the month carries its own date, so the call on the dated kind takes
        // the other branch and the recursion stops after one level.
        if (!FPagamento) {
            TotaisFolha totais;
            for (const auto &[tipo, data] : Chaves(prSelecao))
                totais.Soma(TipoDeFolhaAvulsa(tipo, data).LeHolerites(prSelecao, prVisita));
            return totais;
        }
        const TDateTime data = DataDaChave(FPagamento);
        // With no visitor only the totals are wanted, which spares the register lookup and the tax
        // query run for each payslip.
        if (!prVisita)
            return LeFolhaGravada(Tabelas(FCodTCA, data), prSelecao, nullptr);
        // Read once ahead of the payslips, since each lookup reads the whole register. A type no
        // longer registered still gets its payslips read, with an empty description and not marked
        // as profit sharing.
        const std::optional<TTipoFolhaAvulsa> tipo = TipoDeFolhaAvulsaDoCodigo(FCodTCA);
        return LeFolhaGravada(Tabelas(FCodTCA, data), prSelecao, [&](const Holerite &prHolerite) {
            // The reader hands over a const payslip, so the one-off details are added to a copy
            // and the visitor receives that copy.
            Holerite h = prHolerite;
            AvulsaHolerite a;
            a.tipo = FCodTCA;
            a.descricao = tipo ? tipo->descricao : "";
            a.pagamento = data;
            a.plr = tipo && tipo->plr;
            a.base_irrf = h.base_irrf;
            a.irrf = h.irrf;
            // The tax withheld on the type's earlier payments of the year, which this one deducts.
            const auto r = ConexaoAtual()->Query(
                "select coalesce(sum(BDVALIRFIR), 0) from QRHF_EMP_TFICHAIRRF where BDCODEMP = ? and BDCODCOL = ? "
                "and BDCODTCA = ? and BDTIPOCALCFIR = 7 and BDDATAFIR < ? and BDDATAFIR >= ?",
                {Variant(prSelecao.empresa), Variant(h.codcol), Variant(FCodTCA), Variant(data),
                 Variant(TDateTime::EncodeDate(data.Year(), 1, 1))});
            // Filled for profit sharing alone. The sum runs from 1 January up to, but not
            // including, the payment date: for a payment on 20 August 2024 it takes records from 1
            // January 2024 and leaves out this payment's own.
            if (a.plr && !r.rows.empty())
                a.irrf_anterior_no_ano = r.rows[0][0].AsCurrency();
            h.avulsa = a;
            prVisita(h);
        });
    }
    int ContaHolerites(const SelecaoFolha &prSelecao) const override {
        if (FPagamento)
            return ContaFolhaGravada(Tabelas(FCodTCA, DataDaChave(FPagamento)), prSelecao);
        int n = 0;
        // Counts are added per type and date, so an employee with two one-off payrolls in the
        // month counts twice here, though Gravados lists him once.
        for (const auto &[tipo, data] : Chaves(prSelecao))
            n += TipoDeFolhaAvulsa(tipo, data).ContaHolerites(prSelecao);
        return n;
    }

    // Returns the reason for refusing the deletion, or an empty string when it may go ahead.
    std::string VerificaExclusao(int prEmp, const std::vector<int> &prCols, int prRef) const override {
        if (!FPagamento)
            return "A folha avulsa se exclui pelo tipo e pela data de pagamento: informe --tipo N e --pagamento "
                   "AAAA-MM-DD.";
        // An empty employee list selects the whole company, the same reading Exclui gives it.
        SelecaoFolha s{prRef, prEmp, prCols.empty(), prCols};
        if (ContaHolerites(s) == 0)
            return "Não há folha avulsa do tipo " + S(FCodTCA) + " paga em " +
                   FormatDateTime("dd/mm/yyyy", DataDaChave(FPagamento)) + " gravada para excluir.";
        return "";
    }
    void Exclui(int prEmp, const std::vector<int> &prCols, int) const override {
        // Deletion is by type and payment date, which is why the month parameter has no name; a
        // kind without a date deletes nothing.
        if (!FPagamento)
            return;
        const TDateTime data = DataDaChave(FPagamento);
        std::unique_ptr<TQRHF_EMP_TFOLHAAVULSAMGR> mgr(TQRHF_EMP_TFOLHAAVULSAMGR::CreateMgr(nullptr, true));
        // An empty list means the whole company, not nobody: a caller that filters its employees
        // must not pass on a list that came out empty.
        if (prCols.empty()) {
            TParCalculo filtro;
            mgr->ProcessoExclusao(prEmp, "", "BDCODTCA = " + S(FCodTCA), data, data, filtro);
        } else
            for (int c : prCols)
                mgr->ExcluiCalc(prEmp, c, FCodTCA, data);
    }

    int ContaPeriodo(int prEmp, int prDe, int prAte) const override {
        // A dated kind ignores the months given and counts by its own type and date; the month
        // range serves the registry's kind.
        if (FPagamento)
            return ContaConsulta("select count(*) from QRHF_EMP_TFOLHAAVULSA where BDCODEMP = ? and BDCODTCA = ? and "
                                 "BDDATAFA = ?",
                                 {Variant(prEmp), Variant(FCodTCA), Variant(DataDaChave(FPagamento))});
        return ContaConsulta("select count(*) from QRHF_EMP_TFOLHAAVULSA where BDCODEMP = ? and BDREF between ? and ?",
                             {Variant(prEmp), Variant(prDe), Variant(prAte)});
    }
    std::unique_ptr<TCalculoPadraoMGR> CriaMgrRecontabilizacao() const override {
        auto *m = TQRHF_EMP_TFOLHAAVULSAMGR::CreateMgr(nullptr, true);
        // The field belongs to the concrete manager, so it is set before the pointer is wrapped as
        // the base type. The registry's kind leaves 0 in it.
        m->FTipoRecontabilizacao = FCodTCA;
        return std::unique_ptr<TCalculoPadraoMGR>(m);
    }
    //! The payrolls of the type and date (or, for the registry's kind, of the months) posted again.
    int Recontabiliza(int prEmp, int prDe, int prAte, TInconsistencias_JOV &prLista) const override {
        std::unique_ptr<TCalculoPadraoMGR> mgr = CriaMgrRecontabilizacao();
        if (FPagamento) {
            const TDateTime data = DataDaChave(FPagamento);
            return mgr->ReContabiliza(data, data, prEmp, 0, &prLista);
        }
        // Posting again works on dates, so the months are widened to run from the first day of
        // prDe to the last day of prAte.
        return mgr->ReContabiliza(PrimeiroDiaMes(prDe), UltimoDiaMes(prAte), prEmp, 0, &prLista);
    }
    TLancamentosGravados Lancamentos(int prEmp, int prDe, int prAte) const override {
        if (FPagamento)
            return LancamentosGravados(Tabelas(FCodTCA, DataDaChave(FPagamento)), prEmp, prDe, prAte);
        TabelasDaFolha t = Tabelas(0, TDateTime());
        // Tabelas(0, TDateTime()) would narrow the reading to type 0 and an empty date; clearing
        // the term leaves the months as the limit.
        t.termo.clear();
        return LancamentosGravados(t, prEmp, prDe, prAte);
    }

private:
    //! The (type, date) of the stored one-off payrolls of the selection's month.
    static std::vector<std::pair<int, int>> Chaves(const SelecaoFolha &s) {
        // Looks at the company and month only, not at the employees selected. The dated kinds
        // apply that selection later, so a key with none of them adds nothing.
        std::vector<std::pair<int, int>> r;
        for (const auto &l : ConexaoAtual()
                                 ->Query("select distinct BDCODTCA, BDDATAFA from QRHF_EMP_TFOLHAAVULSA where BDCODEMP "
                                         "= ? and BDREF = ? order by BDDATAFA, BDCODTCA",
                                         {Variant(s.empresa), Variant(s.competencia)})
                                 .rows)
            r.emplace_back(l[0].AsInteger(), Chave(l[1].AsDateTime()));
        return r;
    }
    // 0 stands for every type.
    int FCodTCA;
    // Payment date as YYYYMMDD; 0 marks the registry's kind, and the methods branch on it.
    int FPagamento;
};

} // namespace

std::vector<TTipoFolhaAvulsa> TiposDeFolhaAvulsa() {
    std::vector<TTipoFolhaAvulsa> r;
    // A null calculation type is read as 0 and so never passes for profit sharing; plr is derived
    // from that column, not stored.
    for (const auto &l : ConexaoAtual()
                             ->Query("select BDCODTCA, BDDESCTCA, coalesce(BDCODCTP, 0), coalesce(BDCLAVER, '') from "
                                     "QRH_BASE_TTIPOCALCAVUL order by BDCODTCA")
                             .rows)
        r.push_back({l[0].AsInteger(), l[1].IsNull() ? "" : l[1].AsString(), l[2].AsInteger(), l[3].AsString(),
                     l[2].AsInteger() == int(TTipoCalculoRH::tcalcPLR)});
    return r;
}

std::optional<TTipoFolhaAvulsa> TipoDeFolhaAvulsaDoCodigo(int prCodigo) {
    // Reads the whole register on each call, so look a type up once before a loop rather than
    // inside it.
    for (const TTipoFolhaAvulsa &t : TiposDeFolhaAvulsa())
        if (t.codigo == prCodigo)
            return t;
    return std::nullopt;
}

const TTipoDeFolha &TipoDeFolhaAvulsa() {
    static const TFolhaAvulsaTipo tipo;
    return tipo;
}

const TTipoDeFolha &TipoDeFolhaAvulsa(int prCodTCA, int prPagamento) {
    // One kind per type and date for the program's life (a run names few).
    static std::mutex trava;
    static std::map<std::pair<int, int>, std::unique_ptr<const TFolhaAvulsaTipo>> tipos;
    const std::lock_guard<std::mutex> guarda(trava);
    // The lookup inserts an empty pointer for a new key, filled just below under the same lock.
    // Entries are never removed, so the reference returned stays valid after the lock is released.
    auto &tipo = tipos[{prCodTCA, prPagamento}];
    if (!tipo)
        tipo = std::make_unique<const TFolhaAvulsaTipo>(prCodTCA, prPagamento);
    return *tipo;
}

std::vector<TGrupoFolhaAvulsa> PLRsPosterioresNoAno(int prEmp, int prCodTCA, TDateTime prData,
                                                    const std::vector<int> &prColaboradores) {
    std::vector<TGrupoFolhaAvulsa> grupos;
    if (prColaboradores.empty())
        return grupos;
    // The query filters by type code alone and does not check that the type is profit sharing; the
    // caller must see to that. The employees asked for are picked out here, row by row.
    std::set<int> pedidos(prColaboradores.begin(), prColaboradores.end());
    std::map<int, size_t> indice;
    for (const auto &l :
         ConexaoAtual()
             ->Query("select BDDATAFA, BDCODCOL from QRHF_EMP_TFOLHAAVULSA where BDCODEMP = ? and BDCODTCA = ? and "
                     "BDDATAFA > ? and BDDATAFA <= ? order by BDDATAFA, BDCODCOL",
                     {Variant(prEmp), Variant(prCodTCA), Variant(prData),
                      Variant(TDateTime::EncodeDate(prData.Year(), 12, 31))})
             .rows) {
        const int col = l[1].AsInteger();
        // Skipped before any group is made, so no group comes out without employees.
        if (!pedidos.count(col))
            continue;
        const TDateTime data = l[0].AsDateTime();
        // The map holds positions, which stay valid when the vector grows. With two employees on
        // 30 June and one on 15 December, the first row opens group 0, the second finds it and the
        // third opens group 1.
        auto [it, novo] = indice.emplace(Chave(data), grupos.size());
        if (novo) {
            TGrupoFolhaAvulsa g;
            g.codtca = prCodTCA;
            g.data = data;
            grupos.push_back(g);
        }
        grupos[it->second].colaboradores.push_back(col);
    }
    return grupos;
}

std::vector<TGrupoFolhaAvulsa> GruposDaSelecaoGeral(int prEmp, TDateTime prDe, TDateTime prAte, int prCodTCA) {
    std::vector<TGrupoFolhaAvulsa> grupos;
    const std::string condicao = prCodTCA ? "BDCODTCA = " + S(prCodTCA) : "";
    // One date and a profit-sharing type: every active employee takes part, with plan rows or not.
    if (prDe == prAte && CondicaoTipoEhPLR(condicao)) {
        TGrupoFolhaAvulsa g;
        g.codtca = prCodTCA;
        g.data = prDe;
        g.todos = true;
        grupos.push_back(g);
        return grupos;
    }
    std::map<std::pair<int, int>, size_t> indice;
    for (const auto &l :
         ConexaoAtual()
             ->Query("select distinct BDDATALANCFA, BDCODTCA, BDCODCOL from QRHF_EMP_TPLANLANC_FA where "
                     "BDCODEMP = ? and BDDATALANCFA between ? and ? and (BDCODTCA = ? or ? = 0) order "
                     "by BDDATALANCFA, BDCODTCA, BDCODCOL",
                     {Variant(prEmp), Variant(prDe), Variant(prAte), Variant(prCodTCA), Variant(prCodTCA)})
             .rows) {
        const TDateTime data = l[0].AsDateTime();
        const int tipo = l[1].AsInteger();
        // Date and type together make the key, so two types launched on one day form two groups.
        // The distinct query lists an employee once per group however many items he has.
        auto [it, novo] = indice.emplace(std::make_pair(Chave(data), tipo), grupos.size());
        if (novo) {
            TGrupoFolhaAvulsa g;
            g.codtca = tipo;
            g.data = data;
            grupos.push_back(g);
        }
        grupos[it->second].colaboradores.push_back(l[2].AsInteger());
    }
    return grupos;
}

bool GravaLancamentoAvulsa(int prEmp, int prCol, int prCodTCA, int prVerba, TDateTime prData, Currency prRef,
                           Currency prValor, TInconsistencias_JOV &prLista) {
    std::unique_ptr<TQRHF_EMP_TPLANLANC_FAMGR> mgr(TQRHF_EMP_TPLANLANC_FAMGR::CreateMgr(nullptr, true));
    // The clerk's launch of a key already stored replaces it.
    mgr->SubstituirImportacao = true;
    TLancamentoFolhaAvulsa l;
    l.CodEmp = prEmp;
    l.CodCol = prCol;
    l.CodTCA = prCodTCA;
    l.CodVer = prVerba;
    l.Data = prData;
    l.Referencia = prRef;
    l.Valor = prValor;
    // Validation comes before the write, and its refusal leaves the plan as it was.
    if (!mgr->ValidaLancamento(l, prLista))
        return false;
    mgr->InsertProcessoPla(l);
    return true;
}

bool ExcluiLancamentoAvulsa(int prEmp, int prCol, int prCodTCA, int prVerba, TDateTime prData) {
    std::unique_ptr<TQRHF_EMP_TPLANLANC_FAMGR> mgr(TQRHF_EMP_TPLANLANC_FAMGR::CreateMgr(nullptr, true));
    // Filled by position, with the item before the type, unlike this function's own parameters.
    // Both are integers, so swapping them would compile and look for another launch.
    TLancamentoFolhaAvulsa l{prEmp, prCol, prVerba, prCodTCA, prData, {}, {}};
    if (!mgr->Existe(l))
        return false;
    mgr->DeleteLanc(prEmp, prCol, prVerba, prCodTCA, prData);
    return true;
}

} // namespace folha
