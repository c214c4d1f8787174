#pragma once
// Income-tax brackets by table, the versions valid in a month and in the following month (income
// tax follows the month of payment), the tax withheld from one calculation with its reduction,
// and the controller of the simplified monthly discount.
#include "foundation/uFolhaRecords.h"
#include "foundation/uQRHF_TABELAS_TIRREDUCAODBMGR.h"
#include "platform/jovcomp/uTabela.h"

#include <map>
#include <memory>
#include <tuple>
#include <utility>
#include <vector>

namespace folha {

//! Carries, across the calculations of an employee's month and the shares of a payroll split among
//! service takers, the amounts that decide between the simplified discount and the legal deductions.
class TControlaDesSimplificadoIR : public TComponent {
public:
    explicit TControlaDesSimplificadoIR(TComponent *AOwner = nullptr);
    ~TControlaDesSimplificadoIR() override;
    std::string ClassName() const override { return "TControlaDesSimplificadoIR"; }

    Currency FBaseIRBruta;                          //!< gross base of the whole, or of one share
    Currency FValorSimplificado;                    //!< simplified discount of the table (written by ValorIr)
    Currency FValorDeducoesLegais;                  //!< legal deductions of the calculation
    Currency FValorPrevidencia;                     //!< social security of the calculation
    Currency FBaseIRBrutaAnterior;                  //!< gross base of earlier calculations of the month
    Currency FValorDeducoesLegaisAnteriores;        //!< legal deductions of earlier calculations
    Currency FValorPrevidenciaAnteriores;           //!< social security of earlier calculations
    bool FBaseIRBrutaJaSomouDeducoesLegais = false; //!< the gross base already holds the earlier deductions
    Currency FBaseIRBrutaAnteriorRateado;           //!< attributed to one share; -1 not yet
    Currency FValorDeducoesLegaisAnterioresRateado; //!< attributed to one share; -1 not yet
    Currency FValorPrevidenciaAnterioresRateado;    //!< attributed to one share; -1 not yet
    Currency FValorSimplificadoRateio;              //!< attributed to one share; -1 not yet
    int FORDEMCALCATU = 0;                          //!< share being calculated, 0 when not split
    bool FCalculoBase13 = false;
    bool FParametroColaborador = false;              //!< the employee opted for the simplified discount
    bool FUTILIZOUSIMPLIFICADO = false;              //!< the last ValorIr used it
    Currency FDeducoesUtilizadasNaComparacao;        //!< the deductions compared with the simplified discount
    Currency FIRSEMSIMPLIFICADO, FIRCOMSIMPLIFICADO; //!< the tax without and with the simplified discount

    //! Starts a new employee: amounts 0, attributions -1, shares freed.
    void InicializaDados();
    bool DeveUtilizarValorSimplificado(Currency prValDependentes, Currency prBaseIR);
    //! The controller of a share (created on first use).
    TControlaDesSimplificadoIR *getObjRateio(int prOrdem);
    //! The controller holding the amounts of the calculation in progress.
    TControlaDesSimplificadoIR *getObjCalcAtu();
    int QtdRateios() const { return int(FListaCalcRateio.size()); }

private:
    //! One controller per share, by the share's order as decimal text.
    std::vector<std::pair<std::string, std::unique_ptr<TControlaDesSimplificadoIR>>> FListaCalcRateio;
};

#define TIRFAIXAS_COLUNAS(C)                                                                                           \
    C(INT, CODIR, "BDCODIR")                                                                                           \
    C(INT, CODDIR, "BDCODDIR")                                                                                         \
    C(INT, REFIR, "BDREFIR")                                                                                           \
    C(INT, TIPOCALCFIR, "BDTIPOCALCFIR")                                                                               \
    C(INT, ORDEMIR, "BDORDEMIR")                                                                                       \
    C(MONEY, FAIXAIR, "BDFAIXAIR")                                                                                     \
    C(MONEY, ALIQIR, "BDALIQIR")                                                                                       \
    C(MONEY, PARCDEDIR, "BDPARCDEDIR")

class TIrFaixas : public TDAOFactory {
    FOLHA_TABELA(TIrFaixas, TIRFAIXAS_COLUNAS)
};

//! Arguments of ValorIr, by their names in the positional signature.
struct TParamIr {
    TControlaDesSimplificadoIR *prObjSimplificado = nullptr;
    int prCodIr = 1, prTipoCalcIR = 1, prCodTCA = 0;
    int prNroDep = 0;
    Currency prBase;                             //!< base after the other deductions of the calculation
    Currency prAliqIR = Currency::FromUnits(-1); //!< forced rate; negative: by bracket
    Currency prBaseSemDescontos;                 //!< gross income of the reduction (0: no reduction)
    int prTipoCalcReducao = 1;
    Currency prBaseMV, prValMV; //!< base and tax of earlier calculations taxed together
    Currency prBaseAgrupada, prPercBaseIR, prTotalProp, prProp;
    bool prPagMesPost = false, prDecimo = false;
    int prMesesRRA = 1;
    bool prCalculandoRRA = false, prIREstrangeiro = false, prCalcAut = false;
};

class TIrFaixasMGR : public tabela::TMgr<TIrFaixasMGR, TIrFaixas> {
    FOLHA_MGR(TIrFaixasMGR, "QRHF_TABELAS_TIRFAIXAS", "tbIrFaixas", tabela::Folha)

public:
    static TIrFaixasMGR *CreateMgr(TComponent *prOwner, bool prCad, bool prComGenerica = false);
    bool Inicializa() override;
    //! Loads rows; the brackets are also kept typed, in the order of the searches.
    void CommandText(const std::string &sql, TExecuteAs mode = TExecuteAs::eaNone, bool unused = false) override;

    //! Loads the versions valid in prRef and in the following month.
    void SelectCalc(int prTipoCalcIR, int prCodTCA, int prRef);
    //! Positions on the brackets of the table to use.
    bool SearchCalc(int prCodIr, int prTipoCalcIR, int prCodTCA, bool prPagMesPost);
    //! Whether the tax has brackets to be worked on: the table searched for, or else the company code's
    //! generic table, which serves every calculation type and one-off type except profit sharing
    //! (calculation type 8), taxed only by its own exclusive table. SearchCalc answers false for a
    //! one-off type that falls back to the generic table, though the tax is worked on it.
    bool TemTabela(int prCodIr, int prTipoCalcIR, int prCodTCA, bool prPagMesPost);
    //! The reduction brackets of the month, or of the following month, for a table code and type;
    //! null when that month's reduction table is not loaded. Each month's brackets are read once per set
    //! of versions loaded: the following month is the employee's month of payment, which differs from
    //! one employee to the next.
    const std::vector<TQRHF_TABELAS_TIRREDFAIXASMGR::Faixa> *SelectCalcReducaoIR(int prCodIr, int prTipoCalcRed,
                                                                                 bool prPagMesPost);
    Currency ValDepIR(int prCodIR, int prTipoCalcIR, int prCodTCA);
    //! The dependants' deduction of a company's table.
    Currency ValorDep(int prCodEmp, int prRef, int prQtdDep);
    //! BDVALDEPIR of the current row; 0 without the column.
    Currency GetValDepIR();
    //! BDCODTCA of the current row; 0 without the column.
    int GetCODTCA();
    //! The minimum withholding of the table found.
    Currency GetDescontoMinimo();
    void GetDescontoMinimoRef(int prRef);
    void SelectFaixasIR(int prCODIR, int prCODDIR);
    void GetConsultaFaixasIR(int prCODIR, int prCODDIR);
    void GetConsultaFaixasIR(const std::string &prWhere);
    static bool ExisteFaixa(TComponent *prOwner, const Variant &prCodIR, const Variant &prTipoCalcIR,
                            const Variant &prCodTCA, const Variant &prRefIR, const Variant &prOrdemIR,
                            double prFaixaIR);

    //! The income tax withheld from one calculation.
    TResultIr ValorIr(const TParamIr &p);
    TResultIr ValorIr(TControlaDesSimplificadoIR *prObjSimplificado, int prCodIr, int prTipoCalcIR, int prCodTCA,
                      int prNroDep, Currency prBase, Currency prAliqIR, Currency prBaseSemDescontos,
                      int prTipoCalcReducao, Currency prBaseMV, Currency prValMV, Currency prBaseAgrupada,
                      Currency prPercBaseIR, Currency prTotalProp, Currency prProp, bool prPagMesPost, bool prDecimo,
                      int prMesesRRA, bool prCalculandoRRA, bool prIREstrangeiro, bool prCalcAut);

    int FCompCalc = 0;    //!< reference month loaded by SelectCalc
    int FCompCalcSeg = 0; //!< the following month
    TIrFaixasMGR *FDAOMesSeguinte = nullptr;
    TIrFaixasMGR *FDAOGenerica = nullptr;
    TIrFaixasMGR *FDAOGenericaMesSeguinte = nullptr;
    TQRHF_TABELAS_TIRREDFAIXASMGR *FDAOReducaoIR = nullptr;
    TQRHF_TABELAS_TIRREDFAIXASMGR *FDAOReducaoIRMesSeguinte = nullptr;
    Currency FValDepIR;          //!< deduction per dependant of the table found by the last SearchCalc
    bool FAchouGenerica = false; //!< the last SearchCalc fell back to a generic table

private:
    struct Linha {
        int codir, tipo, tca, ref; //!< tca: the one-off kind, 0 for none (also when null)
        Currency faixa, aliq, parcela, valdep, descmin, simplificado;
    };
    //! Index of the first row at or after the key (columns of the search order), n when past the end.
    int Proxima(int codir, int tipo, int tca, int ref, Currency faixa) const;
    //! Places the cursor on row i (also the data set's).
    void Posiciona(int i);
    const Linha *Atual() const { return cur_ >= 0 && cur_ < int(linhas_.size()) ? &linhas_[size_t(cur_)] : nullptr; }
    //! The set the bracket walk of ValorIr runs on.
    TIrFaixasMGR *ConjuntoDaBusca(bool prPagMesPost);

    std::vector<Linha> linhas_;
    int cur_ = -1;
    bool generica_ = false; //!< searched by (codir, type, ref, threshold), without the one-off kind
    //! The reduction brackets read, by table code, reduction type and month.
    std::map<std::tuple<int, int, int>, std::vector<TQRHF_TABELAS_TIRREDFAIXASMGR::Faixa>> reducoes_;
};

} // namespace folha
