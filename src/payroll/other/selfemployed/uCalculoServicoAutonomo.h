#pragma once
// The payment of a self-employed worker's service (RPA). One calculation per service: the worker's 11 %
// INSS up to the month's ceiling, shared with his other employment links and the services of the month
// that came before (by service date, hour and code); the IRRF of the payment month on what the same company
// paid him in that month, less what it already withheld; SEST and SENAT of a road carrier on his INSS base,
// the month's total corrected to the rate of the month's accumulated base; the ISS of the city. The items
// included for the worker and launched for the service are evaluated by the payroll's formula interpreter
// on the service (TCalculo_Autonomo), and so are the conditions of his exclusions. A stored
// service is its record with its items, the month's control row of the person, and its incomplete
// service invoice in the tax books, written together or not at all.
#include "engine/uIntCalc.h"
#include "foundation/uVerbasNaoEmpDBMGR.h"
#include "payroll/other/selfemployed/uCalculo_Autonomo.h"
#include "payroll/other/selfemployed/uLancamentoVerbasAutonomosDBMGR.h"
#include "payroll/other/selfemployed/uLancamentoVerbasServicosDBMGR.h"
#include "payroll/other/selfemployed/uQRHF_EMP_MV_AUT_CALCDBMGR.h"
#include "platform/Currency.h"
#include "platform/TDateTime.h"
#include "platform/jovcomp/uProcessoConciliado.h"
#include "platform/ombrel/uDependenteRPAMGR.h"
#include "platform/ombrel/uTerc_MVincMGR.h"
#include "platform/ombrel/uTerc_VincMGR.h"

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace folha {

class TCalculoAutonomoMGR;
class TCONF_CONTAS_ONLINEMGR;
class TContabilizacaoMGR;
class TInssFaixasMGR;

//! A pay item of a calculated service.
struct TItemServicoAutonomo {
    int Verba = 0;
    std::string Descricao, Classificacao;
    int Tipo = 0; //!< the register's kind: 0 earning, 1 deduction, 2 other earning, 3 other deduction
    Currency Referencia, Valor;
    int Origem = 0; //!< TOrVerba ordinal: tovVerbEmp (10) for the company's role items, tovPlanLanc (7) launched
    bool IgnForRef = false, IgnForVal = false; //!< a launch froze the reference or the value
};

//! A service and what its calculation gave.
struct TServicoCalculado {
    int CodEmp = 0, CodTer = 0, CodServ = 0;
    std::string Nome, Cpf, Documento;
    TDateTime DataServ, DataPag;
    TDateTime DataContab;          //!< the accounting date given for the service (null: none)
    int Hora = 0;                  //!< seconds since midnight
    int CodLotacao = 0;            //!< the service's allocation (0: none)
    int Categoria = 0, Classe = 0; //!< worker category; the class's group (11: non-resident foreigner)
    bool Transportador = false;    //!< a road carrier (SEST and SENAT)
    bool AcordoInss = false;       //!< a foreigner under a social security agreement (no INSS)
    Currency Valor;                //!< value of the service
    Currency Proventos, Descontos;
    std::vector<TItemServicoAutonomo> Itens;
    // INSS (month of the service date)
    int RefInss = 0;
    Currency Teto;                       //!< the month's ceiling of the contribution base
    Currency BaseInssServico;            //!< the service's INSS base before the ceiling
    Currency BaseInssOutros, InssOutros; //!< other links and earlier services of the month
    Currency BaseInss, Inss, AliqInss;   //!< the base taxed within the ceiling, the INSS, its rate
    // IRRF (month of the payment date, same company)
    int RefIr = 0;
    Currency BaseIrrf;                 //!< the service's gross IR base
    Currency BaseIrrfMes, DeducoesMes; //!< the month's gross base and INSS deducted
    Currency BaseIrrfCalculo;          //!< the base the table was applied to
    Currency DeducaoDependentes, DescontoSimplificado, Reducao, AliqIr;
    int Dependentes = 0, TipoDeducao = 0;
    Currency IrrfAnterior, Irrf;
    // other entities and the city
    Currency BaseSestSenat, Sest, Senat;
    Currency PercIss, BaseIss, Iss;
    Currency Liquido;
    Currency Debito, Credito; //!< what was posted
    bool ContabilizaNoFiscal = false; //!< the tax books account for the service: the payroll posted nothing
    // tax books
    int ChaveLivro = 0; //!< the movement key (0: nothing written to the tax books)
    std::string Natureza;

    //! The date the service is posted on: its accounting date, else its date.
    TDateTime getDataContab() const { return DataContab.Days() != 0 ? DataContab : DataServ; }
};

class TCalculoServicoAutonomo {
public:
    TCalculoServicoAutonomo();
    ~TCalculoServicoAutonomo();
    TCalculoServicoAutonomo(const TCalculoServicoAutonomo &) = delete;
    TCalculoServicoAutonomo &operator=(const TCalculoServicoAutonomo &) = delete;

    //! Calculates a registered service without writing it. EDadosInvalidos (with the reason in Portuguese)
    //! for a service not registered, a worker's incomplete registration, a service without dates or value,
    //! a month without INSS or IR table.
    TServicoCalculado Calcula(int prEmp, int prTer, int prServ);
    //! Launch mode: a service calculated before it is registered has code 0, and the statements its store
    //! would write carry "<getChaveCodServ>" where its key goes (the record managers are told too).
    void SetCalcLancamento(bool prValor);
    bool FCalculoLancamento = false;
    //! Calculates the service of code 0 (registered for the moment by the caller, who takes it back) in
    //! launch mode, and gives its commit script (GetScriptCommit) as text, without running it.
    TServicoCalculado CalculaLancamento(int prEmp, int prTer, std::vector<std::string> &prScript);
    //! The commit script of a registered service, calculated here and not run, for a caller that runs it
    //! itself in one transaction: "execute procedure SP_QRH_SETA_ORIGEM_CALC(" + the calculation's origin +
    //! ")"; the deletion of the service's earlier entries; its record with its items and tax-book rows; its
    //! net pay's write-off row; its month's control row; its accounting entries with their link rows (their
    //! keys reserved); "execute procedure SP_QRH_SETA_ORIGEM_CALC(201)". Run, it stores the service as
    //! CalculaEGrava does; not in it are the later services of the person's month that CalculaEGrava
    //! calculates again, and the expense, handed over after a commit. In launch mode (the service of code 0)
    //! every statement is text with "<getChaveCodServ>" for the key. EDadosInvalidos as Calcula, and with
    //! the reason when the service's posting has an error or does not balance. prServico gets the service.
    TListaScript GetScriptCommit(int prEmp, int prTer, int prServ, TServicoCalculado *prServico = nullptr);
    //! Calculates and stores it with its control row and tax-book rows. In the caller's transaction when
    //! one is open, else in one of its own, committed here.
    TServicoCalculado CalculaEGrava(int prEmp, int prTer, int prServ);

    //! The service has a stored calculation.
    static bool Gravado(int prEmp, int prTer, int prServ);

    // --- a selection of services (a month run): its services are stored one after the other in the run's
    // transactions, and each sees those stored before it in the run without the month being read again.
    //! The calculation of the payroll's road, which selects the services and evaluates them (made at the
    //! first need).
    TCalculo_Autonomo &Calculo();
    //! Selects the services of the conditions and dates (of the import batch FFiltroLoteImportacao of the
    //! calculation), in the order the month taxes them, with their stored calculations (prRecalcular: every
    //! one is to be calculated), and starts the selection (IniciaSelecao).
    const std::vector<TCalculo_Autonomo::TServicoSelecionado> &SelecionaServicos(const TCondicoesAutonomo &prCondicoes,
                                                                                 TDateTime prDataIni,
                                                                                 TDateTime prDataFim,
                                                                                 bool prRecalcular);
    //! A selection starts: the running bases are emptied and the persons' months are read afresh.
    void IniciaSelecao();
    //! The selection ends: each service reads the person's month as stored again.
    void EncerraSelecao();
    //! The running bases of the selection after a service of it is stored (its INSS in the month of its date,
    //! its IR in the month of its payment); a caller that undoes the service does not add it.
    void AtualizaBases(const TServicoCalculado &s);
    //! The running bases of the services the selection stored (the calculation's; empty before the first).
    const TBasesServicos &BasesINSS();
    const TBasesServicos &BasesIR();
    //! Deletes a stored calculation: its record and items, its control row, its posting links and its
    //! tax-book movement, in the caller's transaction.
    static void Exclui(int prEmp, int prTer, int prServ);
    //! The tax books account for the service themselves: a service of type 100 whose municipal activity is
    //! accounted there for an individual micro-entrepreneur (MEI), rendered by a third party whose latest
    //! reference row is enrolled as one (simplified federal enrolment 3).
    static bool ContabilizaNoFiscal(int prEmp, int prTer, int prServ);
    //! The financial expenses of the services stored since the last hand-over (a positive net pay each,
    //! due on the payment date): CalculaEGrava hands them to the financial module after its own commit; a
    //! caller whose transaction stored them hands them over after committing it, or drops them
    //! (DescartaDespesas) when it rolls back.
    void EntregaDespesas();
    //! Drops the expenses kept since the hand-over from the prDesde-th on (all by default): those of services
    //! whose storing was rolled back.
    //! Their automatic write-offs go with them (EntregaDespesas) or are dropped with them.
    void DescartaDespesas(size_t prDesde = 0);
    const std::vector<TDadosProcessoConciliado> &Despesas() const { return FDespesas; }
    //! Deletes the service's accounting entries and their link rows, in the caller's transaction.
    static void ExcluiLancamentos(int prEmp, int prTer, int prServ);
    //! The statements that delete them (the entries' keys read now).
    static TListaScript ScriptExclusaoLancamentos(int prEmp, int prTer, int prServ);

    //! The SEST/SENAT of a service whose INSS base is prBaseAtual, after services of the month whose INSS
    //! bases sum to prBaseAnterior, at prPerc %: the rate of the month's accumulated base less that of the
    //! earlier base, each cut to the cent (so the month's total is the rate of the month's base).
    static Currency CorrigeSESTSENAT(Currency prBaseAnterior, Currency prBaseAtual, Currency prPerc);
    //! The same correction over a service's items, once they are calculated: the SEST item (classification
    //! "9.010.0.9") and the SENAT item ("9.010.0.A"), each at the rate its reference holds, are increased by
    //! what the month's accumulated base owes beyond the earlier base's share and their own value. Nothing
    //! changes when there is no earlier base or no such item.
    static void CorrigeSESTSENAT(std::vector<TItemServicoAutonomo> &prItens, Currency prBaseAnterior,
                                 Currency prBaseAtual);

    // What the service being calculated reads of the worker and of the rest of his month (valid inside
    // Calcula).
    //! The third party under calculation declared other links for the month (positions his link data).
    bool EhTerceiroAtual();
    //! The link's INSS agreement (a non-resident foreigner under one pays no INSS).
    bool GetAcordoInssTerc() const { return FAtual.AcordoInss; }
    //! The share of the value that is a transporter's INSS base (0 under the agreement), and his IR base.
    Currency GetPercINSS() const;
    Currency GetPercIR() const { return FAtual.TemVerbasTransportador ? Currency() : FAtual.PercTranspIr; }
    //! A foreigner's own IR rate, and whether his link sets it.
    Currency GetPercIrTerc() const { return FAtual.PercIrTerc; }
    bool GetPIRTerc() const { return FAtual.PIRTerc; }
    int fGetCategoriaTer() const { return FAtual.Servico ? FAtual.Servico->Categoria : 0; }
    //! His IR dependants (the interpreter's dependant count on the service).
    int GetDependentesIR() const { return FAtual.Servico ? FAtual.Servico->Dependentes : 0; }
    //! Base and INSS of the other links declared for the month, and of the earlier services of the month.
    Currency GetBINSSMultVinc() const;
    Currency GetVINSSMultVinc() const;
    Currency GetBINSS_Ant();
    Currency GetVINSS_Ant();
    Currency GetBaseInssNMultVinc() { return GetBINSSMultVinc() + GetBINSS_Ant(); }
    Currency GetValorInssNMultVinc() { return GetVINSSMultVinc() + GetVINSS_Ant(); }
    //! Gross IR base and IR of the other links and of the earlier services of the payment month, and those
    //! services' deductions (INSS and alimony).
    Currency GetBIRMultVinc() const { return FAtual.BaseIrVinculos; }
    Currency GetVIRMultVinc() const { return FAtual.IrVinculos; }
    //! The earlier services' IR base less their deductions, and without them (the gross base).
    Currency GetBIR_Ant();
    Currency GetBIR_Ant_semDesconto();
    Currency GetVIR_Ant();
    Currency GetDeducoesIR_Ant();
    Currency GetBaseIrrfNMultVinc() { return GetBIRMultVinc() + GetBIR_Ant(); }
    Currency GetBaseIrrfNMultVinc_SemDesconto() { return GetBIRMultVinc() + GetBIR_Ant_semDesconto(); }
    //! Loads the person's control rows of the INSS month or of the IR month (the calculation's loaders).
    void CarregaApuracaoINSS(const std::string &prCPF, int prRef, int prCodAutonomo) {
        FDAOMultContratos.CarregaApuracaoINSS(prCPF, prRef, prCodAutonomo);
    }
    void CarregaApuracaoIRRF(const std::string &prCPF, int prRef, int prCodAutonomo) {
        FDAOMultContratos.CarregaApuracaoIRRF(prCPF, prRef, prCodAutonomo);
    }
    Currency GetValorIrrfNMultVinc() { return GetVIRMultVinc() + GetVIR_Ant(); }

private:
    struct TTerceiroAtual {
        const TServicoCalculado *Servico = nullptr;
        Currency PercTranspInss, PercTranspIr, PercIrTerc;
        bool AcordoInss = false, PIRTerc = false, TemVerbasTransportador = false;
        bool Simplificado = true; //!< the register lets the simplified discount be used
        Currency BaseInssVinculos, InssVinculos, BaseIrVinculos, IrVinculos;
    };
    TTerceiroAtual FAtual;
    //! In a selection: the person's month read by a service is kept, with the rows the selection stored since.
    bool FEmSelecao = false;
    //! While set, the earlier INSS base of the month counts only the services of the service's allocation:
    //! the SEST and SENAT are corrected within it.
    bool FFiltroLotacao = false;

    void Grava(TServicoCalculado &s);
    //! The tax-book movement the service is linked to (0: none).
    static int ChaveLivroAntiga(const TServicoCalculado &s);
    //! The insert of the write-off row of a stored service's net pay.
    static TScriptItem InsertBaixa(const TServicoCalculado &s);
    //! The month's control row of the service (its sequence kept when it had one).
    TLinhaMultContratos LinhaDeControle(const TServicoCalculado &s);
    //! The correction of the carrier's SEST and SENAT items of the service under calculation to the month's
    //! accumulated INSS base (the earlier services' base and this service's), after its items are
    //! calculated and before it is stored; the service's SEST and SENAT are then those of its items.
    void CorrigeSESTSENAT(TServicoCalculado &s);
    //! The earlier INSS base of the month within the service's allocation (FFiltroLotacao).
    Currency BaseInssAnteriorDaLotacao();
    void CarregaMesInss(const TServicoCalculado &s);
    void CarregaMesIrrf(const TServicoCalculado &s);

    //! The person's stored services of the month that come after s in the INSS month (by service date) or
    //! in the IR month of the same company (by payment date), in the order of the service dates.
    std::vector<TPosicaoServico> Posteriores(const TServicoCalculado &s);

    //! The automatic write-off of a stored service's net pay, when the company's write-off configuration
    //! of its online chart gives the self-employed services a setting (BDCHAVESERV, paid from the account
    //! BDCREDSERV): kept with the index of the service's expense in FDespesas and handed to the financial
    //! module with it, after the commit.
    struct TBaixaServico {
        size_t Despesa = 0;
        int CodEmp = 0, CodTer = 0, CodServ = 0, Plano = 0, Chave = 0, ContaCredito = 0, Referencia = 0, Classe = 0;
        TDateTime DataPagamento;
        std::string Nome, ClassificacaoCC;
        int PlanoCC = 0;
        Currency Liquido;
    };
    void RegistraBaixaAutomatica(const TServicoCalculado &s);
    //! Hands over the write-offs of the expenses from the prDesde-th on and forgets them.
    void EntregaBaixas(size_t prDesde);
    std::vector<TBaixaServico> FBaixas;

    std::vector<TDadosProcessoConciliado> FDespesas;
    std::unique_ptr<TCalculoAutonomoMGR> FDAOCalcAutonomoGravacao; //!< the writing record manager
    TQRHF_EMP_MV_AUT_CALCMGR FDAOMultContratos;
    //! The third party's stored records of the service's INSS month and of its payment month (the fallback
    //! of the earlier-payment sums when the person's month has no control row yet).
    std::unique_ptr<TCalculoAutonomoMGR> FDAOCalcAutonomoINSSMV, FDAOCalcAutonomoIRRFMV;
    TTerc_MVincMGR FTerc_MVincDAO;        //!< the other links the third party declares
    TTerc_VincMGR FTerc_VincDAO;          //!< his link data (agreement, own IR rate)
    TDependenteRPAMGR FDaoDependenteTerc; //!< his IR dependants
    TLancamentoVerbasServicosMGR FDAOVerbasPlanilha;
    TLancamentoVerbasSimAutonomosMGR FDaoVerbasSimAutonomo;
    TLancamentoVerbasNaoAutonomosMGR FDaoVerbasNaoAutonomo;
    //! The company's exclusion list (made at the first service).
    std::unique_ptr<TVerbasNaoEmpMGR> FDaoVerbasNaoEmp;
    //! The company's exclusions in force on the service date (the condition in Formula: none excludes by
    //! the dates alone).
    std::vector<TVerbaTerceiro> ExclusoesDaEmpresa(int prEmp, TDateTime prData);
    //! The service on the payroll's road, whose interpreter evaluates the items and the taxes (made at the
    //! first service).
    std::unique_ptr<TCalculo_Autonomo> FCalculo;
    //! The company's item of a role for a class (code and description; 0: none), read once per run.
    std::pair<int, std::string> VerbaDaEmpresa(int prEmp, int prClasse, const std::string &prClassificacao);
    std::map<std::tuple<int, int, std::string>, std::pair<int, std::string>> FVerbasDaEmpresa;
    //! An item of the register as a month knows it (nullptr: no such item), read once per run.
    struct TCadastroVerba {
        std::string Descricao, Classificacao;
        int Tipo = 0;
    };
    const TCadastroVerba *CadastroDaVerba(int prVerba, int prRef);
    std::map<std::pair<int, int>, std::optional<TCadastroVerba>> FCadastroVerbas;
    std::unique_ptr<TInssFaixasMGR> FInss; //!< the INSS month's table (its ceiling)
    int FRefInss = 0;
    // what the calculation read of the service for the tax books
    bool FLanNovo = false;
    std::string FUfServico, FUfEmpresa;
    int FCodCid = 0, FCodAtvm = 0;
};

} // namespace folha
