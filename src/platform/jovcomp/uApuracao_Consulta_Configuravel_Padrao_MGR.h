#pragma once
// The configurable consultations: a plan of lines (a formula or a keyword of the consultation) kept in a
// formula table, evaluated for each chosen company by the steps a consultation fills in, its results
// written by the consultation itself (it is also the data set of its result table).
//
// The base holds what every consultation of a plan shares: the names of the formula table and of its
// columns, the host's choices (companies, plan, panel, period kind), the formula interpreter, the status
// frame of the run and the current company, member and result; the steps are virtual, in the order a run
// takes them.
#include "platform/Currency.h"
#include "platform/jovcomp/ParserFormulaJOV.h"
#include "platform/jovcomp/uDAOFactory.h"
#include "platform/jovcomp/uStatusProcesso.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace folha {

//! The period a consultation's formulas are evaluated over, handed to every formula run.
enum class TTipoPerApuracao : int {
    tpaMensal = 0, //!< each month on its own (the annual consultation's months)
    tpaPeriodo = 1 //!< the whole period from the first to the last month
};

//! What the system running the consultation is (BDCODSIS of the plans).
class TPublicas {
public:
    //! The code of the current system: 1, the payroll.
    static int GetSistema() { return FSistema; }
    static void SetSistema(int prSistema) { FSistema = prSistema; }

private:
    static inline int FSistema = 1;
};

//! A statement written line by line, run as one text.
class TStringListSQL {
public:
    void Add(const std::string &prLinha) { FLinhas.push_back(prLinha); }
    std::string Text() const {
        std::string t;
        for (const std::string &l : FLinhas)
            t += l;
        return t;
    }
    bool Empty() const { return FLinhas.empty(); }

private:
    std::vector<std::string> FLinhas;
};

//! One thing the host's screen is built with: its name and the value the consultation holds for it.
struct TCampoConsulta {
    std::string Nome, Valor;
};

class TApuracao_Consulta_Configuravel_Padrao_MGR : public TDAOFactory {
public:
    using TDAOFactory::TDAOFactory;
    ~TApuracao_Consulta_Configuravel_Padrao_MGR() override;

    // --- the host's choices --------------------------------------------------------------------------
    std::vector<int> FEmpresa;          //!< the companies (empty: every company)
    int FPlanoConfiguracao = 0;         //!< the configuration plan
    std::string FDescPlanoConfiguracao; //!< the plan's description (read with its lines)
    int FQuadro = 0;                    //!< the panel (0: every panel of the plan)
    TTipoPerApuracao FPerApu = TTipoPerApuracao::tpaMensal;
    //! Shows the run's progress (the status frame's labels); nil: nothing is shown.
    std::function<void(const std::string &)> FMostraProgresso;

    // --- names of the formula table ------------------------------------------------------------------
    std::string FCampoFormula, FCampoSequencial, FTabelaFormula, FCampoConfiguracao, FCampoQuadro, FTabelaQuadro;
    void SetCampoConfiguracao(const std::string &prCampo) { FCampoConfiguracao = prCampo; }
    void SetCampoQuadro(const std::string &prCampo) { FCampoQuadro = prCampo; }
    void SetTabelaQuadro(const std::string &prTabela) { FTabelaQuadro = prTabela; }

    // --- the steps, in the order of a run ------------------------------------------------------------
    //! Makes the formula interpreter (FParser).
    virtual void SetCriaParser() = 0;
    //! Names the formula table and its columns.
    virtual void SetNomeCampoTabela() = 0;
    //! What the host's screen is built with, in the screen's order.
    virtual std::vector<TCampoConsulta> GetObjCarregaForm();
    //! Loads the plan's lines for the current company.
    virtual void SetCarregaFormulas();
    //! Runs the consultation.
    virtual void Execute(TComponent *prOwner) = 0;
    //! Hands the interpreter the names of the formula table (warns when they were not given).
    virtual void SetCarregaFormulasCompletaCalculo();
    //! Closes what the current member's lines wrote.
    virtual void CompletaCalculo() = 0;
    //! Writes one result of the current values.
    virtual void GravaResult() = 0;
    //! Evaluates every line for the current company, month and member.
    virtual void Calcular() = 0;
    //! Closes the status frame of the run and frees the interpreter.
    void SetFinalizaBarra();

    TParserFormulaJOV *FParser = nullptr; //!< the formula interpreter of the run (owned)
    TComponent *FOwner = nullptr;
    std::string FSQL;      //!< the statement of the plan's lines
    std::string FWhereEmp; //!< the companies' condition
    int wMr = 0;           //!< the status frame's kind of the run
    int FEmpAtu = 0, FCodMatriz = 0, FColAtu = 0, FClaAtu = 0;
    Currency FValCampo; //!< the current result
    int FNumCampo = 0, FNumCampoAux = 0;
    std::string FDescricao;
    std::unique_ptr<TfrStatusProcesso> FStatusProgresso; //!< the status frame of the run

protected:
    //! A status frame on the host's progress: labels as the run writes them.
    void CriaStatusProgresso(int prTipo, const std::string &prTitulo);
    void Progresso(const std::string &prTexto);
};

} // namespace folha
