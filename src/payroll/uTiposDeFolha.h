#pragma once
// The payroll kinds the commands serve, looked up by the name the user gives (`--folha`): what each
// calculates, how its stored payslips are read back, deleted and posted again. The commands only
// parse their options and print what the kind answers.
#include "payroll/uHoleritesGravados.h"

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace folha {

class TCalculo;
class TCalculoPadraoMGR;
class TComponent;
class TInconsistencias_JOV;

class TTipoDeFolha {
public:
    virtual ~TTipoDeFolha() = default;
    //! The name on the command line and in the JSON: "normal", "adiantamento-13", "13", "complemento-13".
    virtual std::string Nome() const = 0;
    //! What a clerk calls it: "folha normal", "13º salário" ...
    virtual std::string Descricao() const = 0;
    //! The description takes the feminine article ("a folha normal", "o 13º salário").
    virtual bool Feminino() const { return false; }
    //! The description is a plural ("as férias").
    virtual bool Plural() const { return false; }
    //! The payment date a kind paid on a date of its own is narrowed to (the complementary payroll); null:
    //! none.
    virtual TDateTime Pagamento() const { return TDateTime(); }
    //! Its payrolls may be stored split among service takers (holerite --por-tomador shows the shares).
    virtual bool RateadaPorTomador() const { return false; }
    //! A batch's commit only builds the statements of its rows and postings and runs them as one script,
    //! which can then run on a connection of its own while the next batch is calculated.
    virtual bool GravaEmSegundoPlano() const { return false; }

    //! A new calculation object of the kind; nullptr while the commands cannot calculate it.
    virtual TCalculo *CriaCalculo(TComponent *prOwner) const = 0;
    //! The employees in [prDe, prAte] of the company with the kind stored for the month.
    virtual std::set<int> Gravados(int prEmp, int prRef, int prDe, int prAte) const = 0;
    //! Of those, the employees with nothing of the month left to store, whom a run that does not
    //! recalculate passes over: all of them, except for a kind paying several rows per employee.
    virtual std::set<int> GravadosPorInteiro(int prEmp, int prRef, int prDe, int prAte) const {
        return Gravados(prEmp, prRef, prDe, prAte);
    }
    //! The stored rows of the month of the employees in [prDe, prAte]: (employee, convocation) for a kind
    //! paying several rows per employee, (employee, 0) for the others. Two runs storing one employee's
    //! rows apart tell by them which rows the other stored.
    virtual std::set<std::pair<int, int>> LinhasGravadas(int prEmp, int prRef, int prDe, int prAte) const {
        std::set<std::pair<int, int>> linhas;
        for (int c : Gravados(prEmp, prRef, prDe, prAte))
            linhas.emplace(c, 0);
        return linhas;
    }
    //! The totals the calculation's open batch will store (taken before its commit); false when the
    //! kind does not keep them and the run reads its stored payslips back instead.
    virtual bool TotaisDoLote(TCalculo & /*prCalculo*/, TotaisFolha & /*prTotais*/) const { return false; }

    //! The stored payslips of the selection, in employee order, and their totals with the accounting.
    virtual TotaisFolha LeHolerites(const SelecaoFolha &prSelecao, const VisitaHolerite &prVisita) const = 0;
    virtual int ContaHolerites(const SelecaoFolha &prSelecao) const = 0;

    //! Why the stored results of the month (of these employees; all when empty) may not be deleted; empty
    //! when they may.
    virtual std::string VerificaExclusao(int prEmp, const std::vector<int> &prCols, int prRef) const = 0;
    //! Deletes them (with their items, details and accounting) in the caller's transaction.
    virtual void Exclui(int prEmp, const std::vector<int> &prCols, int prRef) const = 0;

    //! The stored results of the company from prDe to prAte.
    virtual int ContaPeriodo(int prEmp, int prDe, int prAte) const = 0;
    //! The manager that posts the period again (ReContabiliza).
    virtual std::unique_ptr<TCalculoPadraoMGR> CriaMgrRecontabilizacao() const = 0;
    //! Posts the company's stored results of [prDe, prAte] again (through CriaMgrRecontabilizacao unless
    //! the kind re-posts by itself): the results posted, or -1 with the reasons in the list. Throws
    //! EDadosInvalidos when the kind cannot be posted again by the commands.
    virtual int Recontabiliza(int prEmp, int prDe, int prAte, TInconsistencias_JOV &prLista) const;
    virtual TLancamentosGravados Lancamentos(int prEmp, int prDe, int prAte) const = 0;

protected:
    //! Recontabiliza of a kind whose results may be stored per service taker: the whole results first (as
    //! the base does), then the shares, share by share, through the manager prCriaParcelas makes once the
    //! whole ones are posted. The results posted, or -1 as soon as either pass answers it.
    int RecontabilizaComParcelas(int prEmp, int prDe, int prAte, TInconsistencias_JOV &prLista,
                                 const std::function<std::unique_ptr<TCalculoPadraoMGR>()> &prCriaParcelas) const;
};

//! The kind of the name; nullptr for a name no kind has.
const TTipoDeFolha *TipoDeFolha(const std::string &prNome);
//! Every kind, the normal payroll first.
const std::vector<const TTipoDeFolha *> &TiposDeFolha();
//! "normal, adiantamento-13, 13, complemento-13": the names, for messages.
std::string NomesDosTiposDeFolha();

} // namespace folha
