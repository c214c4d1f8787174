#include "payroll/vacation/uProvisao13Gravadas.h"

#include "payroll/vacation/uCalculo_Provisao13.h"
#include "payroll/vacation/uProvisao13DBMGR.h"
#include "platform/Exceptions.h"
#include "platform/Referencia.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/uContabilizacao.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "platform/jovconn/uConexao.h"
#include "platform/ombrel/uCalculoPadraoMGR.h"

#include <algorithm>
#include <cstdio>

namespace folha {

namespace {

//! "BDCODCOL in (1,2)" of the employees; empty for all.
std::string CondicaoColaboradores(const std::vector<int> &prCols) {
    if (prCols.empty())
        return "";
    std::string lista;
    for (int c : prCols)
        lista += (lista.empty() ? "" : ",") + std::to_string(c);
    return "BDCODCOL in (" + lista + ")";
}

std::string MesAno(int prRef) {
    char texto[16];
    std::snprintf(texto, sizeof texto, "%02d/%04d", prRef % 100, prRef / 100);
    return texto;
}

std::set<int> ColaboradoresDoMes(int prEmp, int prRef, int prDe, int prAte) {
    std::set<int> r;
    for (const auto &l : ConexaoAtual()
                             ->Query("select distinct BDCODCOL from QRHF_EMP_TPROVISAO13 where BDCODEMP = ? and "
                                     "BDREFP13 = ? and BDCODCOL between ? and ?",
                                     {Variant(prEmp), Variant(prRef), Variant(prDe), Variant(prAte)})
                             .rows)
        r.insert(l[0].AsInteger());
    return r;
}

//! "delete from T where C" also deletes the ledger entries whose keys T's rows of C hold, first.
void ExclusaoComLancamentos(const std::string &prExclusao, TListaScript &prLista) {
    std::string sql = Trim(prExclusao);
    const std::string prefixo = "delete from ";
    if (UpperCase(sql.substr(0, prefixo.size())) == UpperCase(prefixo)) {
        const std::string chaves = "(select BDCHAVE from " + sql.substr(prefixo.size()) + ")";
        prLista.Add("delete from QSUC_EMPRESAS_TLCC where BDCHAVE in " + chaves);
        prLista.Add("delete from QSUC_EMPRESAS_TLAN where BDCHAVE in " + chaves);
    }
    prLista.Add(sql);
}

class TProvisao13Tipo final : public TTipoDeFolha {
public:
    std::string Nome() const override { return "provisao-13"; }
    std::string Descricao() const override { return "provisão de 13º salário"; }
    bool Feminino() const override { return true; }
    TCalculo *CriaCalculo(TComponent *prOwner) const override {
        return TCalculo::Create<TCalculo_Provisao13>(prOwner);
    }
    std::set<int> Gravados(int prEmp, int prRef, int prDe, int prAte) const override {
        return ColaboradoresDoMes(prEmp, prRef, prDe, prAte);
    }
    TotaisFolha LeHolerites(const SelecaoFolha &, const VisitaHolerite &) const override { return {}; }
    int ContaHolerites(const SelecaoFolha &s) const override {
        const std::set<int> cols = ColaboradoresDoMes(s.empresa, s.competencia, 0, 999999999);
        if (s.todos)
            return int(cols.size());
        return int(std::count_if(s.colaboradores.begin(), s.colaboradores.end(),
                                 [&](int c) { return cols.count(c) > 0; }));
    }
    std::string VerificaExclusao(int prEmp, const std::vector<int> &prCols, int prRef) const override {
        return VerificaExclusaoProvisao13(prEmp, prCols, prRef);
    }
    void Exclui(int prEmp, const std::vector<int> &prCols, int prRef) const override {
        ExcluiProvisao13(prEmp, prCols, prRef);
    }
    int ContaPeriodo(int prEmp, int prDe, int prAte) const override {
        return ConexaoAtual()
            ->Query("select count(*) from (select distinct BDCODCOL, BDREFP13 from QRHF_EMP_TPROVISAO13 where "
                    "BDCODEMP = ? and BDREFP13 between ? and ?)",
                    {Variant(prEmp), Variant(prDe), Variant(prAte)})
            .rows.at(0)
            .at(0)
            .AsInteger();
    }
    std::unique_ptr<TCalculoPadraoMGR> CriaMgrRecontabilizacao() const override { return nullptr; }
    int Recontabiliza(int prEmp, int prDe, int prAte, TInconsistencias_JOV &prLista) const override {
        return RecontabilizaProvisao13(prEmp, prDe, prAte, prLista);
    }
    TLancamentosGravados Lancamentos(int prEmp, int prDe, int prAte) const override {
        const auto r = ConexaoAtual()
                           ->Query("select count(*), coalesce(sum(L.BDDEBITO), 0), coalesce(sum(L.BDCREDITO), 0) "
                                   "from QSUC_EMPRESAS_TLAN L where L.BDCHAVE in (select K.BDCHAVE from "
                                   "TOL_QRHF_EMP_TPROV13_DET K where K.BDCODEMP = ? and K.BDREFP13 between ? and ?)",
                                   {Variant(prEmp), Variant(prDe), Variant(prAte)})
                           .rows.at(0);
        TLancamentosGravados t;
        t.lancamentos = r.at(0).AsInteger();
        t.debito = r.at(1).AsCurrency();
        t.credito = r.at(2).AsCurrency();
        return t;
    }
};

} // namespace

std::string VerificaExclusaoProvisao13(int prEmp, const std::vector<int> &prCols, int prRef) {
    const std::string cols = CondicaoColaboradores(prCols);
    const std::string filtro = cols.empty() ? "" : " and " + cols;
    TSQLMGR::Emprestimo q;
    q->CommandText("select count(*) N from QRHF_EMP_TPROVISAO13 where BDCODEMP = ? and BDREFP13 = ?" + filtro,
                   {Variant(prEmp), Variant(prRef)});
    if (q->FN("N").AsInteger() == 0)
        return "Não há provisão de 13º salário gravada de " + MesAno(prRef) + " na empresa " +
               std::to_string(prEmp) + (prCols.empty() ? "" : " para os colaboradores informados") + ".";
    // The balances of a later month start from this one.
    q->CommandText("select first 1 BDCODCOL, BDREFP13 from QRHF_EMP_TPROVISAO13 where BDCODEMP = ? and BDREFP13 > ?" +
                       filtro + " order by BDREFP13 desc, BDCODCOL",
                   {Variant(prEmp), Variant(prRef)});
    if (!q->IsEmpty())
        return "A provisão de 13º salário de " + MesAno(q->FN("BDREFP13").AsInteger()) + " do colaborador " +
               std::to_string(q->FN("BDCODCOL").AsInteger()) + " já foi gravada: exclua antes os meses seguintes.";
    return {};
}

void ExcluiProvisao13(int prEmp, const std::vector<int> &prCols, int prRef) {
    std::unique_ptr<TProvisao13MGR> mgr(TProvisao13MGR::CreateMgr(nullptr, true));
    TInconsistencias_JOV lista;
    mgr->FInconsistencias = &lista;
    mgr->PrepareGravacao();
    mgr->DeleteProvisao("BDCODEMP = " + std::to_string(prEmp), CondicaoColaboradores(prCols), prRef);
    mgr->CommitProvisao();
    if (lista.CountErros() > 0)
        throw EDadosInvalidos("A provisão de 13º salário não foi excluída: " + lista.Itens().front().Texto);
}

int RecontabilizaProvisao13(int prEmp, int prDe, int prAte, TInconsistencias_JOV &prLista) {
    std::unique_ptr<TProvisao13MGR> mgr(TProvisao13MGR::CreateMgr(nullptr, true));
    mgr->FContabilizacao = mgr->Criar_Contabilizacao(200);
    mgr->FRecarregaContabilizacao = true;
    const TDateTime ini = PrimeiroDiaMes(prDe), fim = UltimoDiaMes(prAte);
    const int erros = prLista.CountErros();
    const int postados = mgr->ReContabiliza(ini, fim, 0, prEmp, &prLista);
    if (postados < 0 || prLista.CountErros() > erros)
        return -1;
    if (!mgr->FContabilizacao->Debito_Credito_OK(false)) {
        prLista.Add_Erro("O valor para contabilização não confere.\r" + mgr->FContabilizacao->fMensagemDiferenca());
        return -1;
    }
    // The old entries and links leave in the transaction that writes the new ones.
    TListaScript exclusoes;
    for (const std::string &s : mgr->GetScriptDeleteIntermediarios(ini, fim, 0, prEmp, &prLista))
        ExclusaoComLancamentos(s, exclusoes);
    mgr->FContabilizacao->Contabilizar(exclusoes);
    return postados;
}

const TTipoDeFolha &TipoDeFolhaProvisao13() {
    static const TProvisao13Tipo tipo;
    return tipo;
}

} // namespace folha
