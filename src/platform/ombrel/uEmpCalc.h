#pragma once
// The company's calculation parameters in force in a reference month (QRHF_BASE_TEMPCALC), with the
// INSS and income-tax tables the company uses (QRHF_BASE_TEMPVINC), its head office (TEMPRESAS) and
// its Simples option of the GPS (QRHF_BASE_TEMPGPS). One row per company selected.
#include "platform/jovcomp/uTabela.h"

namespace folha {

class TEmpCalc : public tabela::TMgr<TEmpCalc> {
    FOLHA_MGR(TEmpCalc, "QRHF_BASE_TEMPCALC", "tbEmpCalc", tabela::Folha)

public:
    //! The parameters in force at the reference of every company of the condition ("BDCODEMP = 1").
    void Select_Calc(const std::string &prCondEmpresa, int prRef);
    //! The parameters of one company at the reference.
    void Select_EmpCalc(int prCodEmp, int prRef);
    //! The parameters of one company in the month before the reference.
    void Select_EmpCalcMesAnt(int prCodEmp, int prRef);
    //! The parameters in force at the reference of the companies of a selection's condition on "X.BDCODEMP"
    //! (empty: every company), which the time-clock import reads for each line's company.
    void Select_LancamentoFaltasEmpresas(const std::string &prCondEmpresa, int prRef);
    //! The parameters of one company in force in a month, read for its closing day (GetFechaMesEmp).
    void Select_FechaMesEmp(int prCodEmp, int prRef);
    //! Only the hours setting of the company at the reference.
    void Select_RefHorEmp(int prCodEmp, int prRef);
    //! The same parameters, as the provisions read them for the companies of the calculation.
    void SelectCalcResumo(const std::string &prCondEmpresa, int prRef);
    //! The parameters of the companies of a provision's month, with their relief configuration of the
    //! month (GetCodConfBlocoP), which the provision's charges follow.
    void SelectCalcResumoProvisao(const std::string &prCondEmpresa, int prRef);
    //! The parameters in force at the reference with the company's relief configuration of that month
    //! (BDCODCONFBLOCOP of the tax books, 0 when none): the rates of an earlier month of a provision.
    void SelectProvisoes(const std::string &prCondEmpresa, int prRef);
    //! Positions on the company's row; false when it has no parameters in force.
    bool SearchKeyRefEmp(int prCodEmp);

    int GetCODEMP() { return FN("BDCODEMP").AsInteger(); }
    int GetREFEMP() { return FN("BDREFEMP").AsInteger(); }
    //! INSS table of the company (1 when none is set).
    int GetCodInss() { return IntOu("BDCODINSS", 1); }
    //! Income-tax table of the company (1 when none is set).
    int GetCodIr() { return IntOu("BDCODIR", 1); }
    int GetPlanoConvenioSaude() { return IntOu("BDCODPLACONVSAU", 0); }
    //! References of hour items are kept as hh.mm.
    bool GetRefHorEmp() { return Bool("BDREFHOREMP"); }
    bool GetREFHOREMP_Bool() { return GetRefHorEmp(); }
    int GetPropFerEmp() { return IntOu("BDPROPFEREMP", 0); }
    int GetPropSitEmp() { return IntOu("BDPROPSITEMP", 0); }
    int GetPropAdmEmp() { return IntOu("BDPROPADMEMP", 0); }
    int GetPropResEmp() { return IntOu("BDPROPRESEMP", 0); }
    //! 1 or less rounds up with an earning item, above 1 rounds down with a discount item.
    int GetTipoArrEmp() { return IntOu("BDTIPOARREMP", 1); }
    //! Rounding of the net pay: 0 none, 1, 2 or 3.
    int GetArrEmp() { return IntOu("BDARREMP", 0); }
    bool GetEstouroResEmp() { return Bool("BDESTOURORESEMP"); }
    int GetPagEmp() { return IntOu("BDPAGEMP", 2); }
    //! Directors' payment setting (1 = within the month).
    int GetPagEmpContr() { return IntOu("BDPAGEMPCONTR", 1); }
    Currency GetPercPIS() { return FN("BDPERCPIS").AsCurrency(); }
    Currency GetPercRAT() { return FN("BDPERCRAT").AsCurrency(); }
    Currency GetPercTerceiros() { return FN("BDPERCTERCEIROS").AsCurrency(); }
    Currency GetPercFAP() { return FN("BDPERCFAP").AsCurrency(); }
    //! Employer INSS rate on employees' pay.
    Currency GetFunEmp() { return FN("BDFUNEMP").AsCurrency(); }
    //! Employer INSS rate on self-employed workers' pay.
    Currency GetAutEmp() { return FN("BDAUTEMP").AsCurrency(); }
    //! Employer INSS rate on directors' and partners' pro-labore.
    Currency GetEmpEmp() { return FN("BDEMPEMP").AsCurrency(); }
    //! The accident-insurance rate of the company's activity (CNAE) adjusted by its accident-prevention
    //! factor: RAT x FAP, at four decimals (a FAP left empty counts as 1).
    Currency GetPercCNAE_FAP();
    //! The head office of the company (the company itself when it is one).
    int GetCodMatriz() { return IntOu("BDCODMATRIZ", GetCODEMP()); }
    //! The company's Simples option of the GPS: 0 outside Simples, else its code (1, 2, 5 ...).
    int GetSimplesGPS() { return CodigoSimplesGPS(FN("BDSIMPLESGPS")); }
    //! The relief configuration of the tax books in the month SelectProvisoes read (0: no relief).
    int GetCodConfBlocoP() { return FindField("BDCODCONFBLOCOP") >= 0 ? IntOu("BDCODCONFBLOCOP", 0) : 0; }
    //! A Simples option column: a code, or the texts "TRUE" (Simples, code 1) and "FALSE" (0).
    static int CodigoSimplesGPS(TField prCampo);
    //! The day the company closes its month of time cards, absences and overtime (30: the month's end; 0:
    //! not informed). Each reader draws its period from it: the time-clock import refuses a company
    //! without it, the launch spreadsheets and the individual calculation take the calendar month.
    int GetFechaMesEmp() { return IntOu("BDFECHAMESEMP", 0); }
    bool GetAplicarRateioIntegral() { return Bool("BDAPLICARRATEIOINTEGRAL"); }
    int GetTipoCalcPropAvisoPrevio() { return IntOu("BDTIPOCALCPROPAVISOPREVIO", 0); }
    bool GetArredondaFA() { return Bool("BDARREDONDAFA"); }
    bool GetArredondaA13() { return Bool("BDARREDONDAA13"); }
    //! The company rounds the net pay of the salary advance (False when the column is not loaded).
    bool GetArredondaAD() { return FindField("BDARREDONDAAD") >= 0 && Bool("BDARREDONDAAD"); }
    //! The company rounds the net pay of vacations.
    bool GetArredondaFE() { return Bool("BDARREDONDAFE"); }
    //! The company rounds the net of the 13th salary (False when the column is not loaded).
    bool GetArredonda13() { return FindField("BDARREDONDA13") >= 0 && Bool("BDARREDONDA13"); }
    bool GetArredondaFTInt() { return Bool("BDARREDONDAFTINT"); }
    //! The company rounds the net pay of its self-employed services (False when the column is not loaded).
    bool GetArredondaAU() { return FindField("BDARREDONDAAU") >= 0 && Bool("BDARREDONDAAU"); }
    //! The complementary payroll is rounded too (False when the column is not loaded).
    bool GetArredondaFC() { return FindField("BDARREDONDAFC") >= 0 && Bool("BDARREDONDAFC"); }
    bool GetARREPROVA13() { return Bool("BDARREPROVA13"); }
    bool GetARREPROVC13() { return Bool("BDARREPROVC13"); }
    bool GetARREDESCA13() { return Bool("BDARREDESCA13"); }
    bool GetARREDESCC13() { return Bool("BDARREDESCC13"); }
    bool GetAdiantamentoComIR() { return Bool("BDADIANTCOMIR"); }
    bool GetAdiantamentoSemIR() { return !GetAdiantamentoComIR(); }
    int GetTipoPropTom() { return IntOu("BDTIPOPROPTOM", 0); }
    bool GetLiminarAvisoPrevioIndEmp() { return Bool("BDLIMINARAVPREVEMP"); }
    //! The company pays the 13th-salary complement with the December normal payroll.
    bool GetCalculaComp13() { return Bool("BDCALCC13NAFNEMP"); }
    bool GetDSRMedAtuSal() { return Bool("BDDSRMEDATUSAL"); }
    bool GetCalcMediasTemp() { return Bool("BDCALCMEDIASTEMP"); }
    Currency GetPercAdSal() { return FN("BDPERCADSAL").AsCurrency(); }
    //! Day of the month on which the company closes its transport vouchers (0: none set).
    int GetFechaVtEmp() { return FindField("BDFECHAVTEMP") >= 0 ? IntOu("BDFECHAVTEMP", 0) : 0; }

private:
    void SelectRef(const std::string &prCondEmpresa, int prRef, bool prBlocoP = false);
    bool Bool(const char *prColuna) { return tabela::TextoParaBool(FN(prColuna).AsString()); }
    int IntOu(const char *prColuna, int prPadrao) {
        auto f = FN(prColuna);
        return f.IsNull() ? prPadrao : f.AsInteger();
    }
};

} // namespace folha
