/*
 * Lets the general payroll commands count, check, delete and re-post the stored services of
 * self-employed workers. Services are found by company and month through ChavesServicosGravados
 * and ContaServicosGravados, while deletion and re-posting are handed to the calculation classes.
 * Only the totals of the ledger are read by a query written here. The kind object has no fields,
 * so one shared constant instance serves every caller.
 */
#include "payroll/other/selfemployed/uTipoFolhaAutonomo.h"

#include "payroll/other/selfemployed/uCalculoAutonomoDBMGR.h"
#include "payroll/other/selfemployed/uServicosAutonomos.h"
#include "platform/Exceptions.h"
#include "platform/Referencia.h"
#include "platform/ReferenciaTexto.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "platform/jovconn/uConexao.h"
#include "platform/ombrel/uCalculoPadraoMGR.h"

namespace folha {

namespace {

class TFolhaAutonomoTipo final : public TTipoDeFolha {
public:
    std::string Nome() const override { return "autonomo"; }
    std::string Descricao() const override { return "serviços de autônomos"; }
    bool Plural() const override { return true; }
    // Gives null because this kind has no calculation object to offer; a caller has to test the
    // result before using it.
    TCalculo *CriaCalculo(TComponent *) const override { return nullptr; }

    // A worker with several services in the month appears once, because the set drops repeats, and
    // both ends of the range are included. Services of workers 5, 5 and 9 with the range 1 to 8
    // give {5}.
    std::set<int> Gravados(int prEmp, int prRef, int prDe, int prAte) const override {
        std::set<int> t;
        for (const TChaveServico &s : ChavesServicosGravados(prEmp, prRef, {}))
            if (s.CodTer >= prDe && s.CodTer <= prAte)
                t.insert(s.CodTer);
        return t;
    }
    // Throws with the command to use instead, since empty totals would read as a month without
    // services.
    TotaisFolha LeHolerites(const SelecaoFolha &, const VisitaHolerite &) const override {
        throw EDadosInvalidos("Os serviços de autônomos se leem com folha autonomo --competencia AAAAMM --consulta");
    }
    int ContaHolerites(const SelecaoFolha &prSelecao) const override {
        return ContaServicosGravados(prSelecao.empresa, prSelecao.competencia,
                                     prSelecao.todos ? std::vector<int>{} : prSelecao.colaboradores);
    }
    // The answer is the reason why nothing can be deleted; an empty string means the deletion may
    // go ahead.
    std::string VerificaExclusao(int prEmp, const std::vector<int> &prCols, int prRef) const override {
        if (ContaServicosGravados(prEmp, prRef, prCols) == 0)
            return "Não há serviços de autônomos gravados em " + MesAnoTexto(prRef) + " na empresa " +
                   std::to_string(prEmp) + (prCols.empty() ? "" : " para o(s) autônomo(s) pedido(s)");
        return "";
    }
    // Deletes one service at a time by its full key. No transaction is opened here.
    void Exclui(int prEmp, const std::vector<int> &prCols, int prRef) const override {
        for (const TChaveServico &s : ChavesServicosGravados(prEmp, prRef, prCols))
            TCalculoServicoAutonomo::Exclui(s.CodEmp, s.CodTer, s.CodServ);
    }
    int ContaPeriodo(int prEmp, int prDe, int prAte) const override {
        int n = 0;
        // Months are AAAAMM numbers, so December needs a jump of 89: 202412 + 89 = 202501, while
        // 202411 + 1 = 202412. A start after the end gives 0.
        for (int ref = prDe; ref <= prAte; ref = ref % 100 == 12 ? ref + 89 : ref + 1)
            n += ContaServicosGravados(prEmp, ref, {});
        return n;
    }
    std::unique_ptr<TCalculoPadraoMGR> CriaMgrRecontabilizacao() const override {
        return std::make_unique<TCalculoAutonomoMGR>();
    }
    //! Each stored service rendered in the months is posted again with the configuration in force now,
    //! all in one transaction: when one cannot be posted nothing changes.
    int Recontabiliza(int prEmp, int prDe, int prAte, TInconsistencias_JOV &prLista) const override {
        try {
            TCalculoAutonomoMGR mgr;
            // Whole months are covered: 202402 as the last month runs to 29 February 2024. A
            // negative result is passed on unchanged; otherwise 10 posted with 3 in
            // FNaoContabilizados gives 7.
            const int n = mgr.ReContabiliza(PrimeiroDiaMes(prDe), UltimoDiaMes(prAte), prEmp, 0, &prLista);
            // The services the tax books post are not the payroll's.
            return n < 0 ? n : n - mgr.FNaoContabilizados;
        } catch (const EDadosInvalidos &e) {
            // A net pay whose entry has no account: nothing was written.
            prLista.Add_Erro(e.what());
            return -1;
        }
    }
    // A ledger entry is matched with "in" and not with a join to the link tables, so it is summed
    // once even when several link rows point to it. The company is bound three times and the month
    // range twice, in the order of the placeholders.
    TLancamentosGravados Lancamentos(int prEmp, int prDe, int prAte) const override {
        TLancamentosGravados t;
        const TQueryResult r = ConexaoAtual()->Query(
            "select count(*), coalesce(sum(l.BDDEBITO), 0), coalesce(sum(l.BDCREDITO), 0) from QSUC_EMPRESAS_TLAN l "
            "where l.BDCODEMP = ? and (l.BDCHAVE in (select t.BDCHAVE from TOL_QRHF_EMP_TCALC_AUT t join "
            "QRHF_BASE_CALC_TERC c on c.BDCODEMP = t.BDCODEMP and c.BDCODTER = t.BDCODTER and c.BDCODSERV = "
            "t.BDCODSERV where c.BDCODEMP = ? and c.BDREFINSSSERV between ? and ?) or l.BDCHAVE in (select "
            "t.BDCHAVE from TOL_QRHF_EMP_TVERBA_AUT t join QRHF_BASE_CALC_TERC c on c.BDCODEMP = t.BDCODEMP and "
            "c.BDCODTER = t.BDCODTER and c.BDCODSERV = t.BDCODSERV where c.BDCODEMP = ? and c.BDREFINSSSERV "
            "between ? and ?))",
            {Variant(prEmp), Variant(prEmp), Variant(prDe), Variant(prAte), Variant(prEmp), Variant(prDe),
             Variant(prAte)});
        // An aggregate without grouping gives exactly one row, so row 0 exists even when nothing
        // was posted, and coalesce turns the empty sums into zero.
        t.lancamentos = r.rows.at(0).at(0).AsInteger();
        t.debito = r.rows.at(0).at(1).AsCurrency();
        t.credito = r.rows.at(0).at(2).AsCurrency();
        return t;
    }
};

} // namespace

const TTipoDeFolha &TipoDeFolhaAutonomo() {
    // Built on the first call and kept until the program ends, so the returned reference may be
    // stored.
    static const TFolhaAutonomoTipo tipo;
    return tipo;
}

} // namespace folha
