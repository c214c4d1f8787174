#pragma once
// The forecast of the 13th salary and of its advance for the employees of a selection: the advance's
// whole calculation runs for each employee (50 % and the months up to December, whatever the host set)
// and stores nothing; its items are broken down by kind of pay and kind of leave into two in-memory
// data sets the host reads: one row for the integral 13th salary (twelve months), one for the
// proportional 13th salary (the months earned) and one per kind of leave that counts months; and the
// employee's situations of the year (admission, unjustified absences, leaves).
#include "payroll/thirteenth/uCalculo_Ad13Salario.h"

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace folha {

class TDataSource;
class TReferencia_JOV;
class TSitColMGR;
class TfrStatusProcesso;

class TPrevisao_Ad13Salario final : public TCalculo_Ad13Salario {
public:
    ~TPrevisao_Ad13Salario() override;
    std::string ClassName() const override { return "TPrevisao_Ad13Salario"; }

    void AfterCreate(TComponent *prOwner) override;
    //! Forecasts every employee of the selection: the data sets hold this forecast only.
    void Select_Calc(TComponent *prOwner, int prRef, const std::string &prCondEmpresa,
                     const std::string &prCondColaborador, TTabelasCalculo *prTabelas, const TParCalculo &prFiltro,
                     TDateTime prDataIni, TDateTime prDataFim) override;
    //! Nothing is stored.
    void PostCalculo() override {}
    void CommitCalculo() override {}

    //! The forecast rows (BDCODEMP, BDCODCOL, BDTIPOPREVISAO, BDNOMCOL, BDDATAADMCOL, BDDATARESCISAO,
    //! BDMESES13, BDSALARIO ... BDDESCOUTROS, BDINSS, BDIR, BDFGTS, BDLIQUIDO), by company, employee, kind.
    TDAOFactory *DataSet() const { return FCDS.get(); }
    //! The situation rows (BDCODEMP, BDCODCOL, BDTIPOPREVISAO, BDDATAINISIT, BDCODSIT, BDDESCSIT) of every
    //! employee forecast, by company, employee, kind, start and code; a move of the forecast set positions
    //! it on the first row of that employee.
    TDAOFactory *DataSetSit() const { return FCDSSit.get(); }
    //! At least one employee was forecast by the last Select_Calc.
    bool TemDados() const { return FTemDados; }
    //! The host's status frame (not owned; none by default): with one set, the forecast shows its
    //! progress there, one step per employee.
    TfrStatusProcesso *StatusProcesso() const { return FStatus; }
    void SetStatusProcesso(TfrStatusProcesso *prStatus) { FStatus = prStatus; }

    // The amount columns of one kind of forecast, in the order of the data set.
    static constexpr int c_COL_MESES13 = 0, c_COL_SALARIO = 1, c_COL_ADICINS = 2, c_COL_ADICPER = 3, c_COL_ADICNOT = 4,
                         c_COL_ADICOUT = 5, c_COL_HE = 6, c_COL_DSRHE = 7, c_COL_RV = 8, c_COL_DSRRV = 9,
                         c_COL_PROVOUTROS = 10, c_COL_DESCOUTROS = 11, c_COL_INSS = 12, c_COL_IR = 13, c_COL_FGTS = 14,
                         c_COL_LIQUIDO = 15;

    //! Kind of forecast of an item, by its classification.
    static TTipoPrevisao13 TipoDaVerba(const TVerbaCalc &prVerba);
    //! Column of an item (c_COL_SALARIO .. c_COL_DESCOUTROS), -1 for none; prSomas: its values are the
    //! summed value and integral value (otherwise its own value and integral value).
    static int ColunaDaVerba(const TVerbaCalc &prVerba, bool &prSomas);
    //! The integral value of an item from its value and integral value, for the 13th-salary months.
    static Currency ValorIntegral(Currency prValor, Currency prValorInt, Currency prMeses13);

protected:
    explicit TPrevisao_Ad13Salario(TComponent *AOwner);
    friend class TCalculo;

private:
    //! Amounts of one kind: months, then one sum per column from BDSALARIO to BDDESCOUTROS.
    using TSomas = std::array<Currency, 12>;
    void pCriaCDS();
    void pCalculaPrevisao();
    void SituacoesDoColaborador();
    Currency TaxaFGTS(Currency prBase);

    TfrStatusProcesso *FStatus = nullptr; //!< the host's status frame, or none
    std::unique_ptr<TDAOFactory> FCDS, FCDSSit;
    std::unique_ptr<TDataSource> FDSSit;     //!< makes the situations a detail of the forecast rows
    std::unique_ptr<TSitColMGR> FDAOSit;     //!< the situations of the selection that touch the year
    std::unique_ptr<TReferencia_JOV> FRef;   //!< the run's reference month
    bool FTemDados = false;
    std::map<int, int> FFpas; //!< FPAS code of each company, read on first use
};

//! The forecast as the commands show it: one employee's rows by kind (the amounts in the order of the
//! forecast set's columns BDMESES13 .. BDLIQUIDO) and his situations of the year.
struct TLinhaPrevisao13 {
    TTipoPrevisao13 Tipo = TTipoPrevisao13::tpr13Integral;
    std::array<Currency, 16> Valores{};
};
struct TSituacaoPrevisao13 {
    TDateTime Inicio;
    int Codigo = 0;
    std::string Descricao;
};
struct TPrevisao13Colaborador {
    int CodCol = 0;
    std::string Nome;
    TDateTime Admissao;
    std::vector<TLinhaPrevisao13> Linhas;
    std::vector<TSituacaoPrevisao13> Situacoes;
};
//! Forecasts the employees of the company (prCondCol: a condition on BDCODCOL, empty for all) for the
//! advance of the month; nothing is stored. What the run reports goes to prLista; its progress to the
//! host's status frame when given.
std::vector<TPrevisao13Colaborador> PrevisaoAdiantamento13(int prEmp, const std::string &prCondCol, int prRef,
                                                           TInconsistencias_JOV &prLista,
                                                           TfrStatusProcesso *prStatus = nullptr);

} // namespace folha
