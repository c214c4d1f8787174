#pragma once
// Caches of the grouped complementary run. The run calculates the months of one retroactive payment
// one after the other with the same calculation objects, so it keeps a snapshot of what each month
// (or each service-taker share of it) produced: bases, taxes, net pay, pay items, the interpreter's
// evaluated names and the accounting totals. The income tax and the alimony of the whole payment are
// apportioned from these snapshots, and every month is posted from them. The log list keeps the
// employees and months processed and the texts of the run's parameters for the audit log.
#include "foundation/uFolhaRecords.h"
#include "platform/Currency.h"
#include "platform/TComponent.h"
#include "platform/TDateTime.h"
#include "platform/jovcomp/uListaFormulaCalc.h"
#include "platform/ombrel/uRHTypes.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace folha {

class TCalculo_FolhaComplementar;
class TVerbaCalc;
class TVerbasCalc;
class TVerbasEmpresaMGR;
using TVerbasMGR = TVerbasEmpresaMGR;

//! One pay item of a month's calculation as it stood when the month was cached.
class TCacheInfoVerba : public TComponent {
public:
    explicit TCacheInfoVerba(TComponent *prOwner);
    std::string ClassName() const override { return "TCacheInfoVerba"; }

    bool FIgFormRefAux = false;           //!< auxiliary reference frozen
    bool FIgFormVal = false;              //!< value frozen
    Currency FValor;                      //!< value
    Currency FValorInt;                   //!< integral value (whole month, before proportionality)
    Currency FRefAux;                     //!< auxiliary reference
    bool FIgFormRef = false;              //!< reference frozen
    TOrVerba FOrVerba = TOrVerba::tovNenhum; //!< where the item came from
    std::string FDescFormRefAux;          //!< explanation of the auxiliary reference
    Currency FRef;                        //!< reference
    std::string FDescFormVal;             //!< explanation of the value
    int FVerba = 0;                       //!< pay-item code
    std::string FDescCompOrigemVerba;     //!< text that completes the origin
    int FTipoCodVer = 0;                  //!< 0 earning, 1 deduction, 2 other earning, 3 other deduction
    TVerbaTipoRef FTipoRefVer = TVerbaTipoRef::vtfValor; //!< kind of reference
    std::string FDescFormRef;             //!< explanation of the reference
    std::string FFormRefAuxVer;           //!< register formula of the auxiliary reference
    std::string FFormRefVer;              //!< register formula of the reference
    std::string FFormValVer;              //!< register formula of the value
    std::string FClaVer;                  //!< whole dotted classification
    std::string FDescVer;                 //!< description
    std::string FDescRedVer;              //!< short description
    bool FContabilizaVerba = false;       //!< posted to accounting
    int FINSSVer = 0;                     //!< INSS incidence: 0 none, 1 month, 2 vacation, 3 13th
    int FFGTSVer = 0;                     //!< FGTS incidence: 0 none, 1 month, 2 vacation, 3 13th
    TVerbaIncidencia FIRVer = TVerbaIncidencia::viNao_Incide; //!< IR incidence
    bool FRAISVer = false;                //!< counts for RAIS
    bool FPISVer = false;                 //!< counts for PIS
    TVerbaBaseSF FBaseSFVer = TVerbaBaseSF::vsfNao_Incide; //!< family-allowance incidence

    //! Takes the item's amounts, flags, explanations and register attributes.
    void Assign(const TVerbaCalc &prVerba);
    //! The classification cut at a level (1..4: first 1, 5, 7, 9 characters; other levels: whole);
    //! empty when the item has no classification.
    std::string ClaVerNivel(int prNivel) const;
};

//! The pay items of one cached calculation, one per code, in insertion order.
class TListaCacheInfoVerba : public TComponent {
public:
    explicit TListaCacheInfoVerba(TComponent *prOwner);
    ~TListaCacheInfoVerba() override;
    std::string ClassName() const override { return "TListaCacheInfoVerba"; }

    //! Adds a snapshot of the item unless its code is already listed.
    void Add(const TVerbaCalc &prVerba);
    //! Adds a snapshot of each item of the list whose code is not yet listed, in list order.
    void Add(const TVerbasCalc *prLista);
    //! The snapshot of a code; nullptr for a code not above 0 or not listed.
    TCacheInfoVerba *GetPorVerba(int prCodigo) const;
    //! The snapshot at a position; nullptr outside the list.
    TCacheInfoVerba *GetPorIndex(int prIndex) const;
    int Count() const { return int(FLista.size()); }
    //! Removes the line at a position (in range only) without freeing its entry.
    void Delete(int prIndex);
    //! Frees every entry and empties the list.
    void Clear();

    //! Lines: the item code as decimal text; objects: the entries, owned by this list.
    std::vector<std::pair<std::string, TCacheInfoVerba *>> FLista;
};

//! The snapshot of one month's complementary calculation of one employee, or of one taker share of it.
//! "Calc" is the month's calculation, "source" the share's calculation for a share (Calc otherwise).
class TCacheInfoCalculo : public TComponent {
public:
    explicit TCacheInfoCalculo(TComponent *prOwner);
    ~TCacheInfoCalculo() override;
    std::string ClassName() const override { return "TCacheInfoCalculo"; }

    Currency FSomaVerbasIRN;  //!< source's IR-incident items of the month, with the IR-incident alimony
    Currency FSomaVerbasIR13; //!< source's IR-incident items of the 13th salary, with its alimony
    Currency FCalc_BaseRais;     //!< RAIS base (a share: last share only)
    Currency FCalc_BaseIRN;      //!< IR base of the month's earlier payrolls (a share: last only)
    Currency FCalc_DeducaoIRN;   //!< IR deductions of the month's earlier payrolls (last share only)
    Currency FCalc_BaseFGTS13;   //!< (last share only)
    Currency FCalc_BaseIrrfNMV;  //!< IR base of the other employments (last share only)
    Currency FCalc_BaseSF;       //!< (last share only)
    Currency FCalc_BaseFGTSFe;   //!< (last share only)
    Currency FCalc_BaseIR13;     //!< earlier 13th-salary IR base (last share only)
    Currency FCalc_BaseFGTSN;    //!< (last share only)
    Currency FCalc_SalBaseDia;   //!< daily base salary, on every share
    Currency FCalc_BaseIRFe;     //!< earlier vacation IR base (last share only)
    Currency FIntCalc_ValSF;
    Currency FIntCalc_DepIrCalcN;
    Currency FIntCalc_ValFGTSFe;
    Currency FIntCalc_BaseFGTSFeFol;
    Currency FIntCalc_ValINSS13;
    //! Net pay before income tax and alimony: the interpreter's net plus the IR and alimony items.
    Currency FIntCalc_Liquido;
    Currency FIntCalc_ValIR13;
    Currency FIntCalc_BaseFGTS13;
    Currency FIntCalc_ValFGTS;
    Currency FIntCalc_ValINSSFe;
    Currency FIntCalc_BaseINSSFeFol;
    Currency FIntCalc_BaseSF;
    Currency FIntCalc_ValIRFe;
    Currency FIntCalc_BaseFGTSFe;
    Currency FIntCalc_DepIrCalc13;
    Currency FIntCalc_ValINSS;
    Currency FIntCalc_ValFGTSFeFol;
    Currency FIntCalc_ValIR;
    Currency FIntCalc_BaseFGTS;
    Currency FIntCalc_DepIrCalcFe;
    Currency FIntCalc_ValRais;
    Currency FIntCalc_BINSSNMVNovo; //!< INSS base of the other employments
    Currency FIntCalc_ValFGTS13;
    Currency FIntCalc_BaseIRFe;
    TVerbasCalc *FListaVerbasIRPensao = nullptr; //!< copies of the IR and alimony items (owned)
    TVerbasMGR *FVerbasDAO = nullptr;            //!< the pay-item register behind those copies (owned)
    //! A share: FSomaVerbasIRN as finally summed. An unsplit month: not set here.
    Currency FIntCalc_BaseIR;
    Currency FIntCalc_BaseIR13; //!< not set here
    TListaFormulaCalc FIntCalc_ListaForm; //!< copy of the interpreter's evaluated names
    bool FUltimoTomador = false; //!< the last share of its month
    bool FEhTomador = false;     //!< a snapshot of a taker share
    int FRefFC = 0;              //!< payment date YYYYMMDD
    int FCodEmp = 0;
    int FCodCol = 0;
    int FRefFN = 0;              //!< month complemented YYYYMM
    int FOrdem = 0;              //!< share order; 0 for an unsplit month
    std::vector<Currency> FInssMesAnt; //!< INSS figures of the month's earlier payrolls (ten values)
    bool FDemitidoNoMes = false;
    bool FProjecaoAvisoNoMes = false;
    uint8_t FTipoGRRFPrepResc = 0; //!< GRRF kind of the termination preparation
    bool FContratoVerdeAmarelo = false;
    Currency FPercentualMulta40;
    TDateTime FDataRescisao;
    Currency FContabilizacao_Valor_Debito;       //!< (a share: last share only)
    Currency FContabilizacao_Valor_Credito;      //!< (a share: last share only)
    Currency FContabilizacao_Valor_Credito_Lote; //!< (a share: last share only)
    Currency FContabilizacao_Valor_Debito_Lote;  //!< (a share: last share only)
    int FReferencia = 0; //!< Calc's reference month
    std::string FNomeCol;
    Currency FIntCalc_ValFGTS13Ind; //!< the month's, or the share's
    int FClasse = 0;                //!< employee class
    Currency FPercentualMulta10;
    bool FBuscaConfiguracao = false; //!< the accounting configuration must be looked up
    int FPlanoCentrosDeCustos = 0;
    TDateTime FDataPagFolhaComp;     //!< payment date
    TListaCacheInfoVerba *FListaCacheInfoVerba = nullptr; //!< the source's pay items (owned)
    int FCodEmpSuc = 0;              //!< a share: successor company of its cost centre
    std::string FClassificacaoCC;    //!< a share: cost-centre classification
    int FCodPlanoCCOnline = 0;       //!< a share: cost-centre plan of online accounting
    int FDAOProp_CodCentro = 0;      //!< a share: BDCODCENTRO of its proportion row
    int FDAOProp_ORDEM = 0;          //!< a share: BDORDEM of its proportion row
    int FDAOProp_CODTPCC = 0;        //!< a share: BDCODTPCC of its proportion row
    Currency FIntCalcAgrupado_ValFGTS;      //!< a share: the employee interpreter's
    Currency FIntCalcAgrupado_ValFGTS13Ind; //!< a share: the employee's
    Currency FIntCalcAgrupado_ValFGTSFeFol; //!< a share: the employee's
    Currency FIntCalcAgrupado_ValFGTS13;    //!< a share: the employee's
    int FIntCalc_TipoDeducao = 0;       //!< IR deduction of the month (1: the simplified discount)
    int FIntCalc_TipoDeducaoDecimo = 0; //!< IR deduction of the 13th salary (1: the simplified discount)
    TRDadosIRConsulta FIntCalcAgrupado_RDadosIRDetalhado; //!< a share: the employee's gross IR data
    bool FEstrangeiroNaoResidente = false;

    //! The register loads every pay item of the reference month.
    void SelectVerbas(int prReferencia);
    //! Adds the values position by position (ten zeros first when the array is empty).
    void SomaInssMesAnt(const std::vector<Currency> &prValores);
    //! Every number, date and flag to 0 or false, every text empty, the INSS figures to 0 (length kept),
    //! and the IR and alimony items, evaluated names, gross IR data and item snapshots emptied.
    void ZeraVariaveis();
};

//! The snapshots of the run, one per employee, month, payment date and share.
class TListaCacheInfoCalculo : public TComponent {
public:
    explicit TListaCacheInfoCalculo(TComponent *prOwner);
    ~TListaCacheInfoCalculo() override;
    std::string ClassName() const override { return "TListaCacheInfoCalculo"; }

    //! Snapshots a stored month's calculation: one entry, or one per taker share when it was split.
    //! A key already present is updated in place. A calculation not stored leaves nothing.
    void Add(TCalculo_FolhaComplementar *prCalculo);
    //! The entry at a position; nullptr outside the list.
    TCacheInfoCalculo *Get(int prIndex) const;
    //! The entry of company, employee, month complemented, payment date YYYYMMDD and share order.
    TCacheInfoCalculo *Get(int prCodEmp, int prCodCol, int prRefFN, int prRefFC, int prOrdem) const;
    int Count() const { return int(FLista.size()); }
    //! Removes the line at a position (in range only) without freeing its entry.
    void Delete(int prIndex);
    //! Frees every entry and empties the list.
    void Clear();

    //! "company.employee.month.paymentdate.order", all decimal.
    static std::string Chave(int prCodEmp, int prCodCol, int prRefFN, int prRefFC, int prOrdem);

    //! Lines: the keys; objects: the entries, owned by this list.
    std::vector<std::pair<std::string, TCacheInfoCalculo *>> FLista;

private:
    //! The entry of the key, created (and its key fields set) when absent.
    TCacheInfoCalculo *Entrada(int prCodEmp, int prCodCol, int prRefFN, int prRefFC, int prOrdem);
};

//! One employee and month processed by the run.
class TCacheInfoLog : public TComponent {
public:
    explicit TCacheInfoLog(TComponent *prOwner) : TComponent(prOwner) {}
    std::string ClassName() const override { return "TCacheInfoLog"; }

    int FCodEmp = 0;
    int FCodCol = 0;
    int FRefFN = 0;
};

//! The employees and months of the run, and the texts of its parameters for the audit log.
class TListaCacheInfoLog : public TComponent {
public:
    explicit TListaCacheInfoLog(TComponent *prOwner);
    ~TListaCacheInfoLog() override;
    std::string ClassName() const override { return "TListaCacheInfoLog"; }

    //! Adds the entry's company, employee and month unless that key is listed.
    void Add(const TCacheInfoLog &prEntrada);
    void Add(int prCodEmp, int prCodCol, int prRefFN);
    TCacheInfoLog *Get(int prIndex) const;
    int Count() const { return int(FLista.size()); }
    void Delete(int prIndex);
    //! Removes every line of the company.
    void DeleteEmpresa(int prCodEmp);
    //! The employee codes of the company (and of the month when prRefFN is not 0), joined by ",".
    std::string GetListaCol(int prCodEmp, int prRefFN) const;
    //! Empties the list; the entries stay owned by the list until it is freed.
    void Clear();

    //! Lines: "company.employee.month"; objects: the entries, owned by this list.
    std::vector<std::pair<std::string, TCacheInfoLog *>> FLista;

    // Texts of the run's parameters, as the audit log writes them.
    std::string FlbTipoFC_Caption;
    std::string FlbCODCLA_Caption;
    std::string FDescricaoEdit_edCODCLA;
    std::string FckVincFN_Caption;
    std::string FlbRefFNAte_Caption;
    std::string FlbCODACCONV_Caption;
    std::string FlbDataPagFolhaComp_Caption;
    std::string FcbTipoFC_Text;
    std::string FlbReferencia_Caption;
    std::string FlbCODSINTRAB_Caption;
    bool FckVincFN_Checked = false;
    std::string FDescricaoEdit_edCODSINTRAB;
    std::string FedRefVincFN_Text;
    std::string FlbCODTPCC_Caption;
    std::string FDescricaoEdit_edCODTPCC;
    std::string FpnCODACCONV_Caption;
    std::string FedRefFNormal_Text;
    std::string FlbRefVincFN_Caption;
    std::string FlbCODTFUC_Caption;
    std::string FDescricaoEdit_edCODTFUC;
    std::string FedDataPagFolhaComp_Text;
    std::string FedRefFNAte_Text;
    std::string FTipoProcesso_Descricao = "Tipo do processo: ";
    std::string FTipoProcesso_Text;
    std::string FNumeroProcesso_Descricao = "Número do processo: ";
    std::string FNumeroProcesso_Text;
    std::string FDescRRA_Descricao = "Descrição RRA: ";
    std::string FDescRRA_Text;
    std::string FTotalDespJudicial_Descricao = "Total despesas judiciais: ";
    std::string FTotalDespJudicial_Text;
};

} // namespace folha
