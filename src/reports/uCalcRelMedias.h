#pragma once
// The averages report: for each employee, the averages of variable pay that a 13th salary, a vacation or
// a termination would take into account. TCalcRelMedias is a calculation kind of its own on the ordinary
// road of TCalculo (selection, pay-item assembly, the interpreter's averages): it reports the calculation
// kind chosen, takes the averaging window from the employees' first admission to the end of the
// calculation year, uses the salary of the raise history in force in the month, and answers the
// interpreter's questions on the overtime bases of the averages. It stores nothing.
#include "engine/uCalculo.h"
#include "payroll/normal/uFolhaNormalDetalhadaDBMGR.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace folha {

class THistAumentoMGR;
class TSQLMGR;

//! One pay item's average in the report.
struct TMediaVerba {
    int verba = 0;
    int meses = 0;       //!< the months the average divides by
    Currency referencia; //!< the average reference
    Currency valor;      //!< the average value
};

//! One employee's averages.
struct TMediasColaborador {
    int codcol = 0;
    std::string nome;
    int inicio = 0, fim = 0; //!< the window of the averages taken, YYYYMM (0 when none)
    std::vector<TMediaVerba> medias;
    std::vector<std::string> avisos;
};

class TCalcRelMedias : public TCalculo {
public:
    explicit TCalcRelMedias(TComponent *AOwner) : TCalculo(AOwner) {}
    ~TCalcRelMedias() override;
    std::string ClassName() const override { return "TCalcRelMedias"; }

    TTipoComboOrdenacao FOrdemRel = TTipoComboOrdenacao::coCodigo;
    TSQLMGR *FDAOColCon = nullptr; //!< the contracts' admissions (owned)
    int FAnoComp13 = 0;            //!< year of the 13th salary whose averages are shown
    int FRefRescisao = 0;          //!< month of the termination whose averages are shown
    TTipoCalculoRH FTipoMediaAtual = TTipoCalculoRH::tcalcMedias;
    THistAumentoMGR *FDAOHistAum = nullptr; //!< the salary-raise history (owned)
    //! The contracts' salary is not to change in this run: the raise history is not read.
    bool FNaoMudarSalario = false;

    TTipoComboOrdenacao OrdemRel() const { return FOrdemRel; }
    void SetOrdemRel(TTipoComboOrdenacao v) { FOrdemRel = v; }
    int AnoComp13() const { return FAnoComp13; }
    void SetAnoComp13(int v) { FAnoComp13 = v; }
    int RefRescisao() const { return FRefRescisao; }
    void SetRefRescisao(int v) { FRefRescisao = v; }
    TTipoCalculoRH TipoMediaAtual() const { return FTipoMediaAtual; }
    void SetTipoMediaAtual(TTipoCalculoRH v) { FTipoMediaAtual = v; }

    bool Inicializa() override;
    void AfterCreate(TComponent *prOwner) override;
    TTipoCalculoRH GetTipoCalculo() override { return FTipoMediaAtual; }
    //! The first day of the calculation's month.
    TDateTime GetDataPagamento() override;
    //! From the earliest admission of the selected employees (a contract readmitted in the company under
    //! another code counts from the first one, by the CPF) to 31 December of the calculation year; the
    //! averages take the 13th-salary year and the termination month. Always true.
    bool SelectPeriodoMedias(const std::string &prCodEmp, const std::string &prCodCol, const TParCalculo &prFiltro,
                             TDateTime &prDataFim, TDateTime &prDataIni) override;
    //! For the 13th-salary complement, vacation, termination and averages kinds, the raise history's salary
    //! in force in the month when there is one; otherwise the contract's.
    Currency SalMes_Calc() override;
    Currency GetSalBaseHEMedias() override;
    Currency GetSalHoraHEMedias(bool prSeparaHE, Currency prBaseMediasHE) override;
    //! The report of the month for the kind ("13", "ferias" or "rescisao") and the conditions (on BDCODEMP
    //! and BDCODCOL): one entry per selected employee, in code order; prProgresso after each (done, total).
    std::vector<TMediasColaborador> Relatorio(int prRef, const std::string &prTipo, const std::string &prCondEmpresa,
                                              const std::string &prCondColaborador,
                                              const std::function<void(int, int)> &prProgresso = {});
    //! The interpreter's night-work rate, for the host.
    Currency PercAdicionalNoturno();

    void PrepareGravacao() override {}
    void PostCalculo() override {}
    void CommitCalculo() override {}
    void RollbackCalculo() override {}
    bool TemVerbasCongeladas() override { return false; }

    //! The earliest admission of the contracts of the conditions, counting the earlier contracts of the same
    //! people (same CPF) in the same company; a null date when none.
    TDateTime GetMenorDataAdmissao(const std::string &prCodEmp, const std::string &prCodCol);
    //! Stands on the employee's raise in force in the month; false when there is none.
    bool Search_AumSalarialRelMedias(int prCodEmp, int prCodCol, int prRef);

private:
    TIntCalc *Interpretador();
};

} // namespace folha
