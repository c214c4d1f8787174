/*
 * Implements the normal payroll and the three 13th salary kinds, and joins them in one list with
 * the kinds that other units supply. A name goes through TipoDeFolha to a shared object of that
 * list, whose methods hand the work to the calculation classes, the readers of stored payslips or
 * the managers. These objects keep nothing of a run, so company, month and employees come in with
 * each call. Posting again has a default in the base class, which the normal payroll extends with
 * a second pass for the shares.
 */
#include "payroll/uTiposDeFolha.h"

#include "engine/uFolhaNormalGravada.h"
#include "payroll/complementary/uFolhasComplementaresGravadas.h"
#include "payroll/intermittent/uFolhasComplementaresIntermitentesGravadas.h"
#include "payroll/intermittent/uFolhasIntermitentesGravadas.h"
#include "payroll/normal/uCalculo_FolhaNormal.h"
#include "payroll/normal/uFolhaNormalDBMGR.h"
#include "payroll/other/advance/uAdiantamentosGravados.h"
#include "payroll/other/oneoff/uFolhasAvulsasGravadas.h"
#include "payroll/other/selfemployed/uTipoFolhaAutonomo.h"
#include "payroll/taker/uFolhaTomadorDBMGR.h"
#include "payroll/thirteenth/uCalculo_13Salario.h"
#include "payroll/thirteenth/uCalculo_Ad13Salario.h"
#include "payroll/thirteenth/uCalculo_Complemento13Salario.h"
#include "payroll/thirteenth/uFolhas13Gravadas.h"
#include "payroll/vacation/uFeriasGravadas.h"
#include "payroll/vacation/uProvisao13Gravadas.h"
#include "payroll/vacation/uProvisaoFeriasGravadas.h"
#include "platform/Exceptions.h"
#include "platform/Referencia.h"
#include "platform/jovcomp/uDAOFactory.h"
#include "platform/jovconn/uConexao.h"
#include "platform/ombrel/uCalculoPadraoMGR.h"

#include <algorithm>
#include <limits>

namespace folha {

namespace {

TotaisFolha TotaisDe(const TTotaisLote &prLote) {
    TotaisFolha t;
    t.colaboradores = prLote.Colaboradores;
    t.proventos = prLote.Proventos;
    t.descontos = prLote.Descontos;
    t.liquido = prLote.Liquido;
    t.inss = prLote.INSS;
    t.irrf = prLote.IRRF;
    t.fgts = prLote.FGTS;
    t.debito = prLote.Debito;
    t.credito = prLote.Credito;
    return t;
}

//! The batch totals of a calculation of type T, when prCalculo is one.
template <class T> bool TotaisDoLoteDe(TCalculo &prCalculo, TotaisFolha &prTotais) {
    // The cast yields null for a calculation of another class; the totals are then left untouched
    // and the answer is false, the pointer itself serving as the result.
    const auto *calculo = dynamic_cast<T *>(&prCalculo);
    if (calculo)
        prTotais = TotaisDe(calculo->TotaisDoLote());
    return calculo;
}

// Meant for a "select count(*)", which gives one row even when nothing matches, so the answer is
// then 0. A query that can return no rows would make at(0) throw.
int ContaConsulta(const std::string &prSql, const std::vector<Variant> &prParams) {
    return ConexaoAtual()->Query(prSql, prParams).rows.at(0).at(0).AsInteger();
}

// Results of this kind are kept in two places, the normal payroll's own tables and those of the
// shares per service taker, which is why posting again and listing the postings each go through
// both.
class TFolhaNormalTipo final : public TTipoDeFolha {
public:
    std::string Nome() const override { return "normal"; }
    std::string Descricao() const override { return "folha normal"; }
    bool Feminino() const override { return true; }
    bool RateadaPorTomador() const override { return true; }
    bool GravaEmSegundoPlano() const override { return true; }

    TCalculo *CriaCalculo(TComponent *prOwner) const override {
        return TCalculo::Create<TCalculo_FolhaNormal>(prOwner);
    }

    std::set<int> Gravados(int prEmp, int prRef, int prDe, int prAte) const override {
        // An employee paid per service taker is stored as his shares.
        return ColaboradoresComFolhaNormalGravada(prEmp, prRef, prDe, prAte);
    }

    bool TotaisDoLote(TCalculo &prCalculo, TotaisFolha &prTotais) const override {
        return TotaisDoLoteDe<TCalculo_FolhaNormal>(prCalculo, prTotais);
    }

    TotaisFolha LeHolerites(const SelecaoFolha &prSelecao, const VisitaHolerite &prVisita) const override {
        return LeFolhaGravada(prSelecao, prVisita);
    }
    int ContaHolerites(const SelecaoFolha &prSelecao) const override {
        return ContaFolhaGravada(TabelasFolhaNormal(), prSelecao);
    }

    std::string VerificaExclusao(int prEmp, const std::vector<int> &prCols, int prRef) const override {
        return TFolhaNormalMGR::VerificaExclusao(prEmp, prCols, prRef);
    }

    // An empty list stands for the whole company, not for nobody: a caller whose filter found no
    // employee must not pass the empty result on, or the entire month is deleted. With codes in
    // the list, a single manager deletes them one at a time.
    void Exclui(int prEmp, const std::vector<int> &prCols, int prRef) const override {
        std::unique_ptr<TFolhaNormalMGR> mgr(TFolhaNormalMGR::CreateMgr(nullptr));
        if (prCols.empty()) {
            // The whole month: terminated employees too, with the exclusion of their termination events.
            TParCalculo filtro;
            filtro.wFiltraRescisoes = 2;
            mgr->ProcessoExclusao("BDCODEMP = " + std::to_string(prEmp), "", prRef, filtro, "", "", "", "", false);
        } else {
            for (int c : prCols)
                mgr->ExcluiCalc(prEmp, c, prRef, true);
        }
    }

    // Counts rows, not people: an employee with a counted row in each of three months adds 3. Both
    // ends of the range are included, and rows with BDTAGFN filled are left out.
    int ContaPeriodo(int prEmp, int prDe, int prAte) const override {
        return ContaConsulta("select count(*) from QRHF_EMP_TFOLHANORMAL where BDCODEMP = ? and BDREFFN >= ? and "
                             "BDREFFN <= ? and BDTAGFN is null",
                             {Variant(prEmp), Variant(prDe), Variant(prAte)});
    }

    // Used by the base class's Recontabiliza, which makes the first of the two passes below; the
    // shares have a manager of their own.
    std::unique_ptr<TCalculoPadraoMGR> CriaMgrRecontabilizacao() const override {
        return std::unique_ptr<TCalculoPadraoMGR>(TFolhaNormalMGR::CreateMgr(nullptr));
    }

    //! The employees paid per service taker are posted again share by share, after the others.
    int Recontabiliza(int prEmp, int prDe, int prAte, TInconsistencias_JOV &prLista) const override {
        return RecontabilizaComParcelas(prEmp, prDe, prAte, prLista, [] {
            return std::unique_ptr<TCalculoPadraoMGR>(TFolhaTomadorMGR::CreateMgr(nullptr));
        });
    }

    TLancamentosGravados Lancamentos(int prEmp, int prDe, int prAte) const override {
        // With the postings of the shares of the employees paid per service taker.
        TLancamentosGravados l = LancamentosGravados(TabelasFolhaNormal(), prEmp, prDe, prAte);
        l += LancamentosGravados(TabelasFolhaTomador(), prEmp, prDe, prAte);
        return l;
    }
};

//! The advance, the 13th salary and the complement: one stored result per employee and month.
class TFolha13Tipo final : public TTipoDeFolha {
public:
    // The three kinds are this one class with different arguments. The name is what TipoDeFolha
    // compares, so it has to differ from that of every other kind in the list.
    TFolha13Tipo(TTipoFolha13 prTipo, std::string prNome) : FTipo(prTipo), FNome(std::move(prNome)) {}
    std::string Nome() const override { return FNome; }
    std::string Descricao() const override { return DescricaoFolha13(FTipo); }
    //! One row per employee and nothing of the run read back by a later employee: a batch can be
    //! written while the next is calculated.
    bool GravaEmSegundoPlano() const override { return true; }

    TCalculo *CriaCalculo(TComponent *prOwner) const override {
        // The complement leaves the switch and is created by the last return, so each path returns
        // an object. A value added to TTipoFolha13 without a case of its own would also be
        // calculated as a complement.
        switch (FTipo) {
        case TTipoFolha13::Adiantamento:
            return TCalculo::Create<TCalculo_Ad13Salario>(prOwner);
        case TTipoFolha13::Salario:
            return TCalculo::Create<TCalculo_13Salario>(prOwner);
        case TTipoFolha13::Complemento:
            break;
        }
        return TCalculo::Create<TCalculo_Complemento13Salario>(prOwner);
    }

    bool TotaisDoLote(TCalculo &prCalculo, TotaisFolha &prTotais) const override {
        // Has to pair each kind with the same class as CriaCalculo does. If the two switches
        // disagreed, the cast in TotaisDoLoteDe would fail and the batch's totals would be
        // reported as not kept.
        switch (FTipo) {
        case TTipoFolha13::Adiantamento:
            return TotaisDoLoteDe<TCalculo_Ad13Salario>(prCalculo, prTotais);
        case TTipoFolha13::Salario:
            return TotaisDoLoteDe<TCalculo_13Salario>(prCalculo, prTotais);
        case TTipoFolha13::Complemento:
            break;
        }
        return TotaisDoLoteDe<TCalculo_Complemento13Salario>(prCalculo, prTotais);
    }

    // The codes arrive as a vector; building the set puts them in ascending order and drops
    // repeated ones.
    std::set<int> Gravados(int prEmp, int prRef, int prDe, int prAte) const override {
        const std::vector<int> cols = ColaboradoresComFolha13(FTipo, prEmp, prRef, prDe, prAte);
        return std::set<int>(cols.begin(), cols.end());
    }

    TotaisFolha LeHolerites(const SelecaoFolha &prSelecao, const VisitaHolerite &prVisita) const override {
        return LeFolhaGravada(TabelasFolha13(FTipo), prSelecao, prVisita);
    }
    int ContaHolerites(const SelecaoFolha &prSelecao) const override {
        return ContaFolhaGravada(TabelasFolha13(FTipo), prSelecao);
    }

    std::string VerificaExclusao(int prEmp, const std::vector<int> &prCols, int prRef) const override {
        return VerificaExclusao13(FTipo, prEmp, prCols, prRef);
    }
    void Exclui(int prEmp, const std::vector<int> &prCols, int prRef) const override {
        ExcluiFolhas13(FTipo, prEmp, prCols, prRef);
    }
    int ContaPeriodo(int prEmp, int prDe, int prAte) const override {
        return ContaFolhas13Periodo(FTipo, prEmp, prDe, prAte);
    }
    std::unique_ptr<TCalculoPadraoMGR> CriaMgrRecontabilizacao() const override { return CriaMgrFolha13(FTipo); }
    TLancamentosGravados Lancamentos(int prEmp, int prDe, int prAte) const override {
        return LancamentosGravados(TabelasFolha13(FTipo), prEmp, prDe, prAte);
    }

private:
    // Chooses the calculation class, the tables and the manager in each method. It is set only by
    // the constructor, and the instances in TiposDeFolha are const, so one object can serve any
    // number of calls.
    TTipoFolha13 FTipo;
    std::string FNome;
};

} // namespace

// The objects are built on the first call and last until the program ends, so the pointers handed
// out stay valid and must not be deleted by the caller. Being local statics, they do not depend on
// the order in which the source files' globals are initialized.
const std::vector<const TTipoDeFolha *> &TiposDeFolha() {
    static const TFolhaNormalTipo normal;
    static const TFolha13Tipo adiantamento(TTipoFolha13::Adiantamento, "adiantamento-13");
    static const TFolha13Tipo decimo(TTipoFolha13::Salario, "13");
    static const TFolha13Tipo complemento(TTipoFolha13::Complemento, "complemento-13");
    // The order here is the order of the names in NomesDosTiposDeFolha and of the search in
    // TipoDeFolha. A new kind becomes reachable by name once its address is in this list.
    static const std::vector<const TTipoDeFolha *> tipos{&normal,
                                                         &adiantamento,
                                                         &decimo,
                                                         &complemento,
                                                         &TipoDeFolhaFerias(),
                                                         &TipoDeFolhaProvisao13(),
                                                         &TipoDeFolhaProvisaoFerias(),
                                                         &TipoDeFolhaComplementar(),
                                                         &TipoDeFolhaIntermitente(),
                                                         &TipoDeFolhaComplementarIntermitente(),
                                                         &TipoDeFolhaAutonomo(),
                                                         &TipoDeFolhaAvulsa(),

                                                         &TipoDeFolhaAdiantamentoSalarial()};
    return tipos;
}

// A null manager is how a kind says that it cannot be posted again this way. The message takes its
// article from Feminino and Plural: "da folha normal" for a feminine singular, "das férias" for a
// feminine plural.
int TTipoDeFolha::Recontabiliza(int prEmp, int prDe, int prAte, TInconsistencias_JOV &prLista) const {
    std::unique_ptr<TCalculoPadraoMGR> mgr = CriaMgrRecontabilizacao();
    if (!mgr)
        throw EDadosInvalidos("A recontabilização d" + std::string(Feminino() ? "a" : "o") + (Plural() ? "s " : " ") +
                              Descricao() + " ainda não pode ser feita por este comando.");
    // The months are widened to whole days: from January to March the manager gets 1 January to 31
    // March.
    return mgr->ReContabiliza(PrimeiroDiaMes(prDe), UltimoDiaMes(prAte), prEmp, 0, &prLista);
}

// Meant to be called from a kind's own Recontabiliza, as the normal payroll does. The second
// manager comes in as a function so that it is not created when the first pass fails.
int TTipoDeFolha::RecontabilizaComParcelas(
    int prEmp, int prDe, int prAte, TInconsistencias_JOV &prLista,
    const std::function<std::unique_ptr<TCalculoPadraoMGR>()> &prCriaParcelas) const {
    // The class name in the call is needed: it forces the base version. A plain Recontabiliza
    // would go back to the kind's override, which calls this method again, without end.
    const int inteiras = TTipoDeFolha::Recontabiliza(prEmp, prDe, prAte, prLista);
    if (inteiras < 0)
        return inteiras;
    std::unique_ptr<TCalculoPadraoMGR> tomador = prCriaParcelas();
    const int parcelas = tomador->ReContabiliza(PrimeiroDiaMes(prDe), UltimoDiaMes(prAte), prEmp, 0, &prLista);
    // A failure is returned as it is, never added: 120 whole results and 8 shares give 128, but
    // 120 and -1 give -1, since a sum of 119 would pass for success.
    return parcelas < 0 ? parcelas : inteiras + parcelas;
}

// The comparison is exact, so "Normal" does not find "normal" and the caller gets nullptr, which
// it has to check before using the kind.
const TTipoDeFolha *TipoDeFolha(const std::string &prNome) {
    for (const TTipoDeFolha *t : TiposDeFolha())
        if (t->Nome() == prNome)
            return t;
    return nullptr;
}

std::string NomesDosTiposDeFolha() {
    std::string nomes;
    // The comma goes before each name except the first, recognized by the text still being empty,
    // so none is left at the end.
    for (const TTipoDeFolha *t : TiposDeFolha())
        nomes += (nomes.empty() ? "" : ", ") + t->Nome();
    return nomes;
}

} // namespace folha
