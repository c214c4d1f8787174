#pragma once
// INSS brackets by table code and version, the ceiling lookups and the contribution withheld
// from one calculation (progressive by brackets from March 2020, one rate on the whole base before).
#include "foundation/uFolhaRecords.h"
#include "platform/Rounding.h"
#include "platform/jovcomp/uTabela.h"

#include <map>
#include <tuple>
#include <vector>

namespace folha {

//! Kind of INSS calculation of a person (stored by ordinal).
enum class TTypeCalcINSS : uint8_t {
    tciNormal,              //!< progressive brackets
    tciUltimaFaixa,         //!< the whole base at the last bracket's rate
    tciPercFixo,            //!< fixed 20 %
    tciUltimaFaixaPercFixo, //!< brackets, rate shown 20 %
    tciNormalFaixaPercFixo  //!< fixed 8 % up to the ceiling
};

//! Arguments of ValorInss, by their names in the positional signature.
struct TParamInss {
    const TComponent *prMultiplosContratos = nullptr; //!< multiple-contracts controller; only its owner's class is read
    int prIndicadorMV = 0;                            //!< multiple-employment indicator: 0, 1, 2, 3 or 99
    TDAOFactory *prDAOBaseMV = nullptr;               //!< other-employment rows, or none
    int prEmp = 0, prCol = 0, prTipoCalc = 0;         //!< key of the other-employment rows
    bool prPorTomador = false;                        //!< the payroll is split among service takers
    Currency prValorProporc, prTotalProporc;          //!< share of this taker and total
    TTypeCalcINSS prTipoCalculoInss = TTypeCalcINSS::tciNormal;
    int prCodInss = 1;
    Currency prBase;            //!< contribution base of this calculation
    Currency prBaseMV, prValMV; //!< base and INSS already taxed (earlier payroll, or the contributor's month)
    Currency prBaseAgrupada;    //!< base grouped over all takers (0 when none)
    Currency prPercInss;        //!< percentage of the base subject to INSS (0: whole)
    Currency prFaixaInss;       //!< forced rate (0: none)
    bool prCalculo = false;     //!< the person is a self-employed contributor
    bool prComplementar = false, prCalculoIntermitente = false;
    Currency prTransfInssBase, prTransfInssValor; //!< base and INSS transferred from elsewhere
    int prRefCalc = 0;                            //!< reference month YYYYMM
    int prCodServico = 0;                         //!< service of a self-employed contributor
};

#define TINSSFAIXAS_COLUNAS(C)                                                                                         \
    C(INT, CODINSS, "BDCODINSS")                                                                                       \
    C(INT, REFINSS, "BDREFINSS")                                                                                       \
    C(INT, ORDEM, "BDORDEM")                                                                                           \
    C(MONEY, FAIXAINSS, "BDFAIXAINSS")                                                                                 \
    C(MONEY, ALIQINSS, "BDALIQINSS")                                                                                   \
    C(MONEY, PARCELADEDUZIR, "BDPARCELADEDUZIR")

class TInssFaixas : public TDAOFactory {
    FOLHA_TABELA(TInssFaixas, TINSSFAIXAS_COLUNAS)

public:
    Currency getPARCELADEDUZIR() { return GetPARCELADEDUZIR(); }
    //! Rate of the last bracket when the whole base is taxed at it under the bracket rule.
    Currency getALIQINSSULTIMAFAIXA() const { return Currency::FromUnits(11); }
};

class TInssFaixasMGR : public tabela::TMgr<TInssFaixasMGR, TInssFaixas> {
    FOLHA_MGR(TInssFaixasMGR, "QRHF_TABELAS_TINSSFAIXAS", "tbInssFaixas", tabela::Folha)

public:
    bool Inicializa() override;
    //! Loads rows; the brackets are also kept in a compact form for the computations.
    void CommandText(const std::string &sql, TExecuteAs mode = TExecuteAs::eaNone, bool unused = false) override;

    //! The brackets of the version valid at the reference, of every table.
    void SelectCalc(int prRef);
    //! The same for one table.
    void SelectCalcTab(int prCODINSS, int prRef);
    void SelectFaixasINSS(int prCODINSS, int prRefINSS);
    void getConsultaInssFaixas(int prCodINSS, int prRefInss);
    void getConsultaInssFaixas(const std::string &prWhere);
    void InsertFaixa(int prCodINSS, int prRef, int prOrdem, const std::string &prFaixa, const std::string &prAliq,
                     const std::string &prDeducao);
    //! The version already has a bracket with this limit other than the bracket of order prOrdem (null: any).
    static bool ExisteFaixa(TComponent *prOwner, const Variant &prCodInss, const Variant &prRefINSS,
                            const Variant &prOrdem, double prFaixaInss);

    //! Positions on the first bracket of a table; false when the table has no bracket of order 1.
    bool SearchCalc(int prCodInss);
    //! The limit of the table's last bracket (the ceiling of the contribution base).
    Currency BaseTetoInss(int prCodInss);
    //! The contribution at the ceiling, truncated to the cent.
    Currency TetoInss(int prCodInss);
    //! The last limit times the last stored rate, without the division by 100.
    Currency ValorTetoInss(int prCodInss);
    //! The progressive contribution of a base over the table's brackets, without other employments.
    Currency ValorINSSPropFer(int prCodInss, Currency prBaseINSS);

    //! The contribution withheld from one calculation of one person in one month.
    TResultInss ValorInss(const TParamInss &p);
    TResultInss ValorInss(const TComponent *prMultiplosContratos, int prIndicadorMV, TDAOFactory *prDAOBaseMV,
                          int prEmp, int prCol, int prTipoCalc, bool prPorTomador, Currency prValorProporc,
                          Currency prTotalProporc, TTypeCalcINSS prTipoCalculoInss, int prCodInss, Currency prBase,
                          Currency prBaseMV, Currency prValMV, Currency prBaseAgrupada, Currency prPercInss,
                          Currency prFaixaInss, bool prCalculo, bool prComplementar, bool prCalculoIntermitente,
                          Currency prTransfInssBase, Currency prTransfInssValor, int prRefCalc, int prCodServico);
    //! The bracket rule (from 202003).
    TResultInss ValorInssNovo(const TParamInss &p, bool prCalcularBaseMVMesmaRaiz, bool prCalculandoMV);
    //! The employer is a natural person paying a contributor by receipt (checked once per key).
    bool GetIsEmpPFCalcRPA(int prEmp, int prCol, int prRefCalc, bool prCalculo, int prCodServico);

private:
    struct Faixa {
        int cod;
        int ordem;
        Currency limite;
        Currency aliq;
    };
    //! Sums of the other-employment rows of the person.
    struct TotaisMV {
        Currency M, V, C, R;
        bool N = false;
        bool lidos = false;
    };
    TResultInss ValorInssAnterior(const TParamInss &p);
    TotaisMV LeOutrosVinculos(const TParamInss &p, bool ignora_e_raiz);
    int CategoriaColaborador(const TParamInss &p);
    //! Index of the first bracket of the table, or -1.
    int PrimeiraFaixa(int cod) const;
    //! Index of the last bracket of the table walking from `inicio`, or -1.
    int UltimaFaixa(int inicio, int cod) const;

    std::vector<Faixa> faixas_;
    int pos_ = -1;                                             //!< bracket where the last positioning left the walk
    std::map<std::tuple<int, int, int, bool, int>, bool> rpa_; //!< GetIsEmpPFCalcRPA by its arguments
    std::map<std::pair<int, int>, bool> empresa_pf_;           //!< the company's tax class 21/22, by month
    std::map<int, std::string> cnpj_;                          //!< CNPJ of each company, read once
};

namespace inss {
//! base x rate / 100 at full precision, straight to the cent: half away from zero, or cut when `corta`.
Currency PercentualCentavos(Currency base, Currency taxa, bool corta = false);
//! Slices of base x rate / 100 summed exactly, so that the contribution is rounded once, at the end
//! (rounding each slice to four decimals first can move the total by a cent).
class SomaFaixas {
public:
    void Soma(Currency base, Currency taxa) { total_.Add(base.Raw(), taxa.Raw()); }
    //! The sum to the cent: half away from zero, or cut when `corta`.
    Currency Centavos(bool corta = false) const;

private:
    ProductSum total_; //!< in 1e-10 of a real (ten-thousandths times ten-thousandths of a percent)
};
} // namespace inss

} // namespace folha
