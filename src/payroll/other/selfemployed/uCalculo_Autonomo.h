#pragma once
// The self-employed service as a calculation of the payroll's road: its row is the service (the third
// party in the contract's columns, BDCODCOL being the third party), its items those the third party's
// include list gives in force on the service date, with their own formulas, and those launched for the
// service, and the payroll's formula interpreter evaluates them, so that an included item may be worth a
// share of the service ("totalservico * 10 / 100") or follow another item. The interpreter's INSS and IR on
// those items are the service's (CalculaImpostos); its store and its books are those of
// TCalculoServicoAutonomo, which runs this calculation for each service.
#include "engine/uCalculo.h"
#include "foundation/uFolhaRecords.h"
#include "payroll/other/selfemployed/uLancamentoVerbasAutonomosDBMGR.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "platform/ombrel/uConsultaAutonomo.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace folha {

class TCalculoAutonomoMGR;
class TCalculoServicoAutonomo;

//! What the services of a person (company and third party) stored in one selection add up to in the month
//! of its latest service: the INSS month (service dates) in the INSS list, the IR month (payment dates) in
//! the IR list. A service of another month starts the item again.
class TItemsBaseServicos {
public:
    int FCodEmp = 0, FCodAut = 0, FCodServ = 0; //!< the company, the third party, his latest service
    TDateTime FDataServ;                        //!< that service's date (INSS) or payment date (IR); empty at first
    Currency FBase;                             //!< the month's INSS base, or its gross IR base
    Currency FValor;                            //!< the INSS, or the IR, withheld in the month
    Currency FVALORINSSDESCIR;                  //!< the INSS deducted from the month's IR base
    Currency FDeducaoDependentes;               //!< the dependants' deduction of the latest service
    bool FUtilizaDescontoSimplificado = false;  //!< the latest service's IR took the simplified discount
};

//! The running bases of a selection's services, owned one item per company and third party.
class TBasesServicos {
public:
    //! A new empty item, appended.
    TItemsBaseServicos *Add();
    int Count() const { return static_cast<int>(FItems.size()); }
    //! Exception "List index is out of bound (TBasesServicos.GetItem)" outside 0..Count-1.
    TItemsBaseServicos *GetItem(int prIndex) const;
    //! The item takes the place (and the ownership) of the one at prIndex; exception "List index is out of
    //! bound (TBasesServicos.SetItem)" outside 0..Count-1.
    void SetItem(int prIndex, std::unique_ptr<TItemsBaseServicos> prItem);
    //! The first item of the company and third party (nullptr: none).
    TItemsBaseServicos *GetItemBase(int prCodEmp, int prCodAut) const;
    //! The first item of the company and third party whose date comes before prDataServ, or is that date with
    //! a lower service code (nullptr: none).
    TItemsBaseServicos *GetItemBase(int prCodEmp, int prCodAut, TDateTime prDataServ, int prCodServ) const;
    void Clear() { FItems.clear(); }

private:
    std::vector<std::unique_ptr<TItemsBaseServicos>> FItems;
};

//! An item of the service as the interpreter gave it.
struct TVerbaServicoCalculada {
    int Verba = 0;
    Currency Referencia, Valor;
    int Origem = 0; //!< TOrVerba ordinal: tovTerc (14) included for the third party, tovPlanLanc (7) launched
    bool IgnForRef = false, IgnForVal = false; //!< a launch freezes the figure against the item's formulas
};

//! What the interpreter withholds of a service, computed on its final items.
struct TImpostosServico {
    Currency BaseInssServico;            //!< the service's INSS base before the month's ceiling
    Currency BaseInss, Inss, AliqInss;   //!< the base taxed within the ceiling, the INSS, its rate
    Currency BaseInssOutros, InssOutros; //!< his other links and earlier services of the INSS month
    Currency BaseIrrf;                   //!< the service's gross IR base (a carrier's share of the freight)
    Currency Irrf;                       //!< the payment month's IR less what was already withheld
    TResultIr Ir;                        //!< the month pass: base, rate, dependants, discount, reduction
};

class TCalculo_Autonomo : public TCalculo {
public:
    ~TCalculo_Autonomo() override;
    std::string ClassName() const override { return "TCalculo_Autonomo"; }

    //! The service's accounting goes to the tax books, not to the payroll's ledger: the screens do not
    //! ask its debit and credit to balance.
    bool FContabilizaNoFiscal = false;

    //! Selects the service (company, third party, service) as the calculation's one row for the month of
    //! its date, with the company's register and parameters, and makes the interpreter; a service of the
    //! company and month selected last keeps them and reads only its row.
    void SelecionaServico(int prEmp, int prTer, int prServ, TDateTime prDataServ);
    //! The items of the service evaluated by the interpreter: the included ones (prIncluidas, in force on
    //! the service date) with their formulas, then the launched ones (prLancadas: code, reference, value):
    //! a launched reference or value other than 0 is the figure's formula in place of the included one, and
    //! its frozen flags keep the figure whatever the item's formulas say. A service is paid whole: no item
    //! is proportioned to days of the month. EDadosInvalidos with the interpreter's message when a formula
    //! fails: a service is not paid on an item worth 0 by mistake.
    //! The company's item of the service's value (prVerbaServico, 0: none) stands among them with that value,
    //! so that the interpreter's INSS and IR of the service, which a formula may read, are on the service's
    //! bases; it is not among the answered items (the service pays it itself).
    std::vector<TVerbaServicoCalculada> CalculaVerbas(const std::vector<TVerbaTerceiro> &prIncluidas,
                                                      const std::vector<TVerbaServicoCalculada> &prLancadas,
                                                      int prVerbaServico = 0);

    //! The INSS and IR of the service: the interpreter's, after CalculaVerbas, on the items less those the
    //! worker's exclusions took out (prExcluidas). prSemInss (his exclusions take the INSS item out): no INSS
    //! is withheld, nor deducted from his IR base. EDadosInvalidos with the interpreter's message when a
    //! table is missing.
    TImpostosServico CalculaImpostos(const std::vector<int> &prExcluidas, bool prSemInss);

    //! The condition of an exclusion row (its formula), evaluated by the interpreter on the service after
    //! CalculaVerbas: true takes the item out. EDadosInvalidos with the interpreter's message when it fails.
    bool CondicaoExclusao(const TVerbaTerceiro &prExclusao);

    //! The rounding of the service's net pay (prLiquido: its earnings less its deductions and withholdings) by
    //! the payroll's rounding step, when the company rounds its services' net pay (GetArredondaAU): the
    //! rounding item with its value, an earning up to the company's unit or a deduction down to it; Verba 0
    //! when nothing is rounded.
    TVerbaServicoCalculada CalculaArredondamento(Currency prLiquido);

    // --- the service's row -------------------------------------------------------------------------------
    Currency getValServ() override {
        return !FValorServico.IsZero() ? FValorServico : Eof() ? Currency() : FN("BDVALORSERV").AsCurrency();
    }
    int getCodServ() { return Eof() ? 0 : FN("BDCODSERV").AsInteger(); }
    TDateTime getDataServ() { return FDataServ; }
    //! The third party who rendered the service.
    int getCodTerc() { return Eof() ? 0 : FN("BDCODTER").AsInteger(); }
    //! The hour the service was rendered (a time of day; null date without one): it orders the services of
    //! a date.
    TDateTime getHoraServ();
    //! The date the service is posted on: its accounting date when it has one, else its date.
    TDateTime getDataContab();
    //! The service taker or cost centre the service is charged to (0: none), and its cost-centre register
    //! and classification, which its postings and the write-off of its net pay carry.
    int getCodTPCC() { return Inteiro("BDCODTPCC"); }
    int GetCodPlanoCCOnline() override { return Inteiro("BDCODCENTRO"); }
    std::string GetClassificacaoCC() override;
    //! The payment date of the service (its date when none is given): the date the interpreter pays it on.
    TDateTime getDataPagServ();
    TDateTime GetDataPagamento() override { return getDataPagServ(); }
    //! A self-employed service is paid as the month's pay (calculation type 1).
    TTipoCalculoRH GetTipoCalculo() override { return TTipoCalculoRH::tcalcFolhaNormal; }
    void Select_Sp_ColCon(const std::string &prCondEmpresa, const std::string &prCondColaborador,
                          const TParCalculo &prFiltro, TDateTime prDataIni, TDateTime prDataFim) override;
    bool SelectPeriodoMedias(const std::string &, const std::string &, const TParCalculo &, TDateTime &,
                             TDateTime &) override {
        return false; // no averages on a service
    }
    //! The service's payment being calculated, which answers the person's month (other links and earlier
    //! services) to the interpreter's INSS and IR readers.
    TCalculoServicoAutonomo *FServico = nullptr;
    //! The running INSS and IR bases of the services stored in the selection, per company and third party:
    //! emptied when a selection starts, added to after each service it stores.
    TBasesServicos FBasesINSS, FBasesIR;

    // --- the selection of a run's services ---------------------------------------------------------------
    //! A service of the selection, as its row gives it.
    struct TServicoSelecionado {
        int CodEmp = 0, CodTer = 0, CodServ = 0;
        std::string Nome;
        TDateTime DataServ, DataPag;
        Currency Valor;
    };
    //! Selects the services of the conditions whose date is in prDataIni..prDataFim (both given; else of the
    //! month of prDataFim when given, else of any date), of the import batch FFiltroLoteImportacao (-1: any),
    //! in the order the month taxes them, and loads their stored calculations once (FDAOCalcAutonomo);
    //! prTabCalc gets the row groups the selection reads set, FRecalcula the filter's wRecalcula. With
    //! prObjCalcMemory the selection is that service, held by the caller (FValorServico its value). The
    //! conditions are values, each a parameter of the statements. The running bases are emptied.
    void Select_Calc(TComponent *prOwner, const TCondicoesAutonomo &prCondicoes, TTabelasCalculo *prTabCalc,
                     const TParCalculo &prFiltroCalc, TDateTime prDataIni, TDateTime prDataFim,
                     const TObjCalcAutonomoMemory *prObjCalcMemory);
    using TCalculo::Select_Calc;
    //! Opens the selection's rows (Select_Calc's step): the running bases emptied, the rows of the services
    //! or of the memory service.
    void Select_Sp_ColCon(int prRef, const TCondicoesAutonomo &prCondicoes, TDateTime prDataInicial,
                          TDateTime prDataFinal, TTabelasCalculo *prTabelas, const TParCalculo &prFiltroCalc,
                          const TObjCalcAutonomoMemory *prObjCalcMemory);
    const std::vector<TServicoSelecionado> &ServicosSelecionados() const { return FServicosSelecionados; }
    //! A selected service is calculated when it has no stored calculation, or recalculation was asked.
    bool ServicoACalcular(int prEmp, int prTer, int prServ);
    int FFiltroLoteImportacao = -1; //!< the import batch the selection takes (-1: no filter)
    bool FRecalcula = false;
    Currency FValorServico; //!< the value of a service held in memory; 0: the row's BDVALORSERV
    //! The stored calculations of the selected services (existence and frozen-item tests).
    std::unique_ptr<TCalculoAutonomoMGR> FDAOCalcAutonomo;
    bool GetAcordoInssTerc() override;
    Currency GetPercINSS() override;
    Currency GetPercIR() override;
    Currency GetPercIrTerc() override;
    bool GetPIRTerc() override;
    std::optional<Currency> GetBaseInssNMultVinc() override;
    std::optional<Currency> GetValorInssNMultVinc() override;
    std::optional<Currency> GetBaseIrrfNMultVinc() override;
    std::optional<Currency> GetBaseIrrfNMultVinc_SemDesconto() override;
    std::optional<Currency> GetValorIrrfNMultVinc() override;
    //! Load the person's apportionment of the month into the service's controller; no statement is handed
    //! back (the controller reads the rows itself).
    std::string getSQLMultiplosContradosINSS(const std::string &prCPF, int prCodEmp, int prRefApuINSS,
                                             int prCodAutonomo) override;
    std::string getSQLMultiplosContradosIRRF(const std::string &prCPF, int prCodEmp, int prRefApuIRRF,
                                             int prCodAutonomo) override;
    //! The company's automatic write-off setting of the self-employed services.
    std::string GetCampoBaixaAutomatica() override { return "bdchaveserv"; }
    //! The service's stored calculation has launched items that freeze their formulas.
    bool TemVerbasCongeladas() override;
    //! The company's rounding items of the service's net pay (classifications "9.001.0.0" and "9.001.1.0")
    //! when it rounds its services' net pay, else 0.
    int GetVerbaArredProv() override;
    int GetVerbaArredDesc() override;

    // --- the storage quartet: the service is stored whole by TCalculoServicoAutonomo (its record, control
    // row, postings and tax books in one transaction); this calculation gives it the items.
    void PrepareGravacao() override {}
    void PostCalculo() override {}
    void CommitCalculo() override {}
    void RollbackCalculo() override {}

protected:
    explicit TCalculo_Autonomo(TComponent *AOwner);
    friend class TCalculo;

private:
    int FCodEmp = 0, FCodTer = 0, FCodServ = 0;
    TDateTime FDataServ;
    std::vector<TServicoSelecionado> FServicosSelecionados;
    TInconsistencias_JOV FErros; //!< what the interpreter reports of the item formulas and the taxes
    //! EDadosInvalidos with the errors the interpreter reported (prEtapa: what the service did not get).
    void LancaErros(const char *prEtapa);
    //! An optional integer column of the row (0 when null or not selected).
    int Inteiro(const char *prColuna);
    //! The company's item of a classification for the row's collaborator type and class (0: none).
    int VerbaDaEmpresa(const std::string &prClassificacao);
    //! The company rounds its services' net pay (its parameters positioned on it).
    bool ArredondaAU();
};

} // namespace folha
