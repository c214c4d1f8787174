#pragma once
// A stored monthly provision (of the 13th salary, of vacation) as a kind of the commands' registry:
// which employees have a month provisioned, the deletion of a month (of some employees or all), the
// re-posting of a period from the stored split lines, and the entries the provision has in the ledger.
// The two provisions differ only in their tables and their manager; a provision has no payslips.
#include "payroll/uTiposDeFolha.h"
#include "platform/Exceptions.h"
#include "platform/Referencia.h"
#include "platform/jovcomp/uCondicaoCodigos.h"
#include "platform/jovcomp/uContabilizacao.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "platform/ombrel/uCalculoPadraoMGR.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace folha {

//! Where a provision is stored and how it is named to the clerk.
struct TProvisaoGravada {
    const char *Nome;           //!< the kind's name ("provisao-13")
    const char *Descricao;      //!< "provisão de 13º salário"
    const char *Tabela;         //!< the header table
    const char *ColunaRef;      //!< its month column
    const char *TabelaVinculos; //!< the links between its split lines and their entries
    TCalculo *(*CriaCalculo)(TComponent *) = nullptr; //!< the month's calculation; none yet when null
};

//! Why the provision of the month (of these employees; all when empty) may not be deleted: nothing is
//! stored, or a later month is (its balances start from this one). Empty when it may.
std::string VerificaExclusaoProvisaoGravada(const TProvisaoGravada &prProvisao, int prEmp,
                                            const std::vector<int> &prCols, int prRef);
//! The old entries and links of the re-posted period, which leave in the transaction that writes the
//! new ones.
TListaScript ExclusoesRecontabilizacaoProvisao(const std::vector<std::string> &prExclusoesVinculos);
//! Employees of the company with the month stored, in [prDe, prAte].
std::set<int> ColaboradoresProvisaoGravada(const TProvisaoGravada &prProvisao, int prEmp, int prRef, int prDe,
                                           int prAte);

//! Deletes the month's rows of the employees (all when empty) with their split lines and entries, in
//! the caller's transaction; throws when the database refuses.
template <class MGR>
void ExcluiProvisaoGravada(const TProvisaoGravada &prProvisao, int prEmp, const std::vector<int> &prCols, int prRef) {
    std::unique_ptr<MGR> mgr(MGR::CreateMgr(nullptr, true));
    TInconsistencias_JOV lista;
    mgr->FInconsistencias = &lista;
    mgr->PrepareGravacao();
    mgr->DeleteProvisao("BDCODEMP = " + std::to_string(prEmp), CondicaoDosCodigos(prCols), prRef);
    mgr->CommitProvisao();
    if (lista.CountErros() > 0)
        throw EDadosInvalidos("A " + std::string(prProvisao.Descricao) +
                              " não foi excluída: " + lista.Itens().front().Texto);
}

//! Posts again the company's provision of the months [prDe, prAte] with the accounting configuration in
//! force: the old entries and links leave and the new ones are written in one transaction, only when no
//! posting failed. The split rows posted, or -1 (nothing changed; the reasons in the list).
template <class MGR> int RecontabilizaProvisaoGravada(int prEmp, int prDe, int prAte, TInconsistencias_JOV &prLista) {
    std::unique_ptr<MGR> mgr(MGR::CreateMgr(nullptr, true));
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
    TListaScript exclusoes =
        ExclusoesRecontabilizacaoProvisao(mgr->GetScriptDeleteIntermediarios(ini, fim, 0, prEmp, &prLista));
    mgr->FContabilizacao->Contabilizar(exclusoes);
    return postados;
}

//! The registry's kind of a provision stored by MGR.
template <class MGR> class TProvisaoGravadaTipo final : public TTipoDeFolha {
public:
    explicit TProvisaoGravadaTipo(const TProvisaoGravada &prProvisao) : FProvisao(prProvisao) {}

    std::string Nome() const override { return FProvisao.Nome; }
    std::string Descricao() const override { return FProvisao.Descricao; }
    bool Feminino() const override { return true; }
    TCalculo *CriaCalculo(TComponent *prOwner) const override {
        return FProvisao.CriaCalculo ? FProvisao.CriaCalculo(prOwner) : nullptr;
    }
    std::set<int> Gravados(int prEmp, int prRef, int prDe, int prAte) const override {
        return ColaboradoresProvisaoGravada(FProvisao, prEmp, prRef, prDe, prAte);
    }
    TotaisFolha LeHolerites(const SelecaoFolha &, const VisitaHolerite &) const override { return {}; }
    int ContaHolerites(const SelecaoFolha &s) const override;
    std::string VerificaExclusao(int prEmp, const std::vector<int> &prCols, int prRef) const override {
        return VerificaExclusaoProvisaoGravada(FProvisao, prEmp, prCols, prRef);
    }
    void Exclui(int prEmp, const std::vector<int> &prCols, int prRef) const override {
        ExcluiProvisaoGravada<MGR>(FProvisao, prEmp, prCols, prRef);
    }
    int ContaPeriodo(int prEmp, int prDe, int prAte) const override;
    std::unique_ptr<TCalculoPadraoMGR> CriaMgrRecontabilizacao() const override { return nullptr; }
    int Recontabiliza(int prEmp, int prDe, int prAte, TInconsistencias_JOV &prLista) const override {
        return RecontabilizaProvisaoGravada<MGR>(prEmp, prDe, prAte, prLista);
    }
    TLancamentosGravados Lancamentos(int prEmp, int prDe, int prAte) const override;

private:
    const TProvisaoGravada &FProvisao;
};

int ContaHoleritesProvisao(const TProvisaoGravada &prProvisao, const SelecaoFolha &prSelecao);
int ContaPeriodoProvisao(const TProvisaoGravada &prProvisao, int prEmp, int prDe, int prAte);
TLancamentosGravados LancamentosProvisao(const TProvisaoGravada &prProvisao, int prEmp, int prDe, int prAte);

template <class MGR> int TProvisaoGravadaTipo<MGR>::ContaHolerites(const SelecaoFolha &s) const {
    return ContaHoleritesProvisao(FProvisao, s);
}
template <class MGR> int TProvisaoGravadaTipo<MGR>::ContaPeriodo(int prEmp, int prDe, int prAte) const {
    return ContaPeriodoProvisao(FProvisao, prEmp, prDe, prAte);
}
template <class MGR> TLancamentosGravados TProvisaoGravadaTipo<MGR>::Lancamentos(int prEmp, int prDe, int prAte) const {
    return LancamentosProvisao(FProvisao, prEmp, prDe, prAte);
}

} // namespace folha
