#pragma once
// Averaging periods of variable pay. The averages plan of the employee's union, the acquisition
// periods of vacation and the termination date give a list of periods (TPeriodo): a date window tied
// to one plan item and one period kind. Each period holds its months (TVerbasPeriodo) with the summed
// pay items of the month, chooses the months that count by the plan item's range rule, corrects them
// by the plan's index, brings the paid rest on overtime to the current salary where the company asks,
// and averages them into its average items.
#include "foundation/uFolhaTypes.h"
#include "foundation/uMediasSindDBMGR.h"
#include "platform/Currency.h"
#include "platform/TDateTime.h"
#include "platform/ombrel/uRHTypes.h"
#include "platform/ombrel/uVerbasCalc.h"

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace folha {

class TVerbasEmpresaMGR;

//! Kind of a plan item.
enum class TTipoMediaSind : uint8_t { tmsFerias, tms13Salario, tmsSituacao, tmsAvisoPrevio };
//! How the months of an average are chosen.
enum class TSindTipoRange : uint8_t { strSemRange, strMesesComMedia, strMaiores, strUltimos };
//! How the months of a vacation average are counted.
enum class TSindMedFer : uint8_t { smfMesTrab, smfMesAqui };
//! Which amount of a pay item an average type averages.
enum class TCampoCalcVerbasMediaSind : uint8_t { cvmsReferenciaAuxiliar, cvmsReferencia, cvmsValor };
//! State of an acquisition period.
enum class TTipoFerias : uint8_t { tfProporcionais, tfVencidas, tfDobro };
//! Situation of an acquisition period: as usual, lost (absences or leave), or prolonged by a leave.
enum class TSituacaoFerias : uint8_t { tsfNormal, tsfPerdaPeriodo, tsfProlongaPeriodo };

//! One payroll month touched by a vacation: its days, its share of the taxes and its own pay items.
struct TRefFerias {
    int FRefFerias = 0; //!< YYYYMM
    Currency FDiasFerias, FDiasAbono, FDiasFeriasDob, FDiasAbonoDob;
    Currency FDiasFeriados, FDiasLicencaRem; //!< union holidays and paid leave days inside the month
    Currency FBaseINSS, FAliqINSS, FValorINSS;
    Currency FBaseIR, FAliqIR, FValorIR;
    Currency FBaseFGTS, FValorFGTS;
    Currency FBaseIROut, FValorIROut, FDepIR;
    //! The month's pay items, set by the vacation calculation; the month owns them.
    std::unique_ptr<TVerbasCalc> FData;

    TRefFerias() = default;
    explicit TRefFerias(int prRef) : FRefFerias(prRef) {}
    TRefFerias(const TRefFerias &o) { *this = o; }
    TRefFerias(TRefFerias &&) = default;
    TRefFerias &operator=(TRefFerias &&) = default;
    //! A copy holds its own copy of the month's items.
    TRefFerias &operator=(const TRefFerias &o);
};

//! One vacation acquisition period of the employee; for a scheduled vacation, also the vacation itself
//! (its code, enjoyment, allowance and the payroll months it falls in).
struct TPerAqui {
    TDateTime FPerAquiIni, FPerAquiFim;
    TDateTime FDataIniGozo; //!< start of the enjoyment; null when not scheduled
    TDateTime FDataFimGozo; //!< end of the enjoyment; null when not scheduled
    int FCodFerias = 0;
    TTipoFerias FTipoFerias = TTipoFerias::tfProporcionais;
    TSituacaoFerias FSituacaoFerias = TSituacaoFerias::tsfNormal;
    Currency FDiasLiquido;                      //!< vacation days of the period still due (four decimals)
    Currency FDiasDireitoFerPeriodoSP;          //!< days the period gives by the date, after its absences
    Currency FDiasDireitoFerPeriodo;            //!< days the whole period gives after its absences
    Currency FDiasDireitoFerPeriodoAteFim;      //!< days the period gives up to its end, after its absences
    int FFaltasPeriodo = 0;                     //!< unjustified absences counted in the period
    Currency FDiasFeriadosSind;                 //!< union holidays inside the vacation (all its months)
    Currency FDiasFerias_Dado, FDiasAbono_Dado; //!< days enjoyed and sold (of this vacation, when scheduled)
    Currency FDiasFeriasDobro, FDiasAbonoDobro; //!< of those, the days paid in double
    int FRefAbonoPec = 0;                       //!< month (YYYYMM) the allowance is paid in; 0 with the vacation
    Currency FSaldoInicial, FSaldoFinal;        //!< days of the period due before and after this vacation
    Currency FSaldoFinalColetivas = Currency::FromUnits(-1); //!< final balance a collective vacation sets; -1 none
    bool FColetivas = false, FColetivasIndividual = false;
    TDateTime FInicioFerColetivas, FFimFerColetivas; //!< the collective vacation this one belongs to
    Currency FDiasFerColetivas;
    TDateTime FDataUltPrazo; //!< last day to grant the period, set when its vacation is stored
    // What the monthly vacation provision reads of a period as of the provision's month.
    bool FPerdeuPeriodoMes = false;                   //!< the period was lost in the month
    bool FPerdeuDiasRestantesPorFalta = false;        //!< its remaining days were lost for absences
    bool FCalculaAcPgto = false;                      //!< the period closes in the month: its balance is paid out
    bool FPago = false;                               //!< the period's vacation was paid
    bool FProximoPeriodoMesmoAtual = false;           //!< the next period of the list has the same bounds
    Currency FDiasDireitoFerPeriodoMesAntSP;          //!< days the period gave by the end of last month
    Currency FDiasDireitoFerPeriodoPropSP;            //!< proportional days of the period by the date
    Currency FDiasDireitoFerPeriodoSaldoSP;           //!< days of the period still due by the date
    Currency FDiasDireitoFerPeriodoAteFimSemPagas;    //!< days up to the period's end, paid days not counted
    int FDiasDireitoFerPeriodoAteFimSemPagas_Int = 0; //!< the same in whole days
    int FDiasDireitoFerPeriodoAteFim_Int = 0;         //!< whole days up to the period's end, paid days taken off
    TDateTime FDataPagFerias;                         //!< payment date of the period's vacation

    Currency DiasLiquidoFerias() const { return FDiasLiquido; }
    //! The days enjoyed and sold a stored vacation gave (its record's), over the schedule's.
    void SetDiasFerias_Dado(Currency prDias) { FDiasFerias_Dado = prDias; }
    void SetDiasAbono_Dado(Currency prDias) { FDiasAbono_Dado = prDias; }
    int RefCount() const { return int(FRefs.size()); }
    TRefFerias &GetRefFerias(int prIndex) { return FRefs.at(size_t(prIndex)); }
    const TRefFerias &GetRefFerias(int prIndex) const { return FRefs.at(size_t(prIndex)); }
    TRefFerias &AddRefFerias(int prRef) { return FRefs.emplace_back(prRef); }
    void ClearRefFerias() { FRefs.clear(); }
    void Assign(const TPerAqui &prOutro) { *this = prOutro; }

private:
    std::vector<TRefFerias> FRefs; //!< the payroll months of the vacation, in order
};

//! The employee's acquisition periods (for vacation or for termination).
class TListPerAqui {
public:
    void Add(const TPerAqui &prPer) { FItens.push_back(prPer); }
    void Clear() { FItens.clear(); }
    //! Keeps only the periods for which prFica answers true.
    template <class F> void Filtra(F prFica) {
        std::erase_if(FItens, [&](const TPerAqui &p) { return !prFica(p); });
    }
    int Count() const { return int(FItens.size()); }
    const TPerAqui &GetPerAquis(int prIndex) const { return FItens.at(size_t(prIndex)); }
    //! No later period of the list is of the same kind as the period at the index.
    bool UltimoPorTipo(int prIndex) const {
        for (size_t i = size_t(prIndex) + 1; i < FItens.size(); ++i)
            if (FItens[i].FTipoFerias == FItens.at(size_t(prIndex)).FTipoFerias)
                return false;
        return true;
    }

private:
    std::vector<TPerAqui> FItens;
};

//! A situation (leave of absence) of the employee that averages are taken for.
struct TSituacaoMedias {
    int CodSit = 0;
    std::string DescSit;
    TGruPSit Grupo = TGruPSit::gpsOutras;
    TDateTime DataIni;
};

//! What the periods read of the employee's contract and of the run.
struct TContratoMedias {
    int CodEmp = 0;
    int CodCol = 0;
    int CodSindicato = 0;
    int PlanoMedSind = 0;    //!< the union's averages plan, 0 none
    int TipoColaborador = 0; //!< TColTipoCol ordinal (4: special hourly)
    TDateTime DataAdmissao;
    int Referencia = 0;            //!< calculation month YYYYMM
    bool MesRescisaoMedias = true; //!< the termination month may count in averages
    int TipoMesRescisaoMedias = 0; //!< 0: counts with a day worked, 1: with 15, 2: always
    bool DemitidoNoMes = false;
    TDateTime DataRescisao;
    bool DSRMedAtuSal = false; //!< the company brings the DSR on overtime to the current salary
    Currency SalBaseDia;       //!< the contract's current base salary
    //! Days in situation plus unjustified absences in a month YYYYMM (the termination-month rule).
    std::function<int(int)> DiasAusentesMes;
    //! The employee's situations in force in the calculation month.
    std::vector<TSituacaoMedias> Situacoes;
    std::string Descricao() const;
};

//! One month of a period.
class TVerbasPeriodo {
public:
    TVerbasPeriodo(TVerbasEmpresaMGR *prDAOVerbas, int prAnoMes);
    int AnoMes() const { return FAnoMes; }
    TVerbasCalc *VerbasPer() const { return FVerbasPer.get(); }
    bool FInclMes = false;     //!< the month counts in the divisor
    bool FInclMesSoma = false; //!< the month's items are summed into the averages
    //! Sum of the amount that the field names over the month's items, whatever the flags.
    Currency SomaMes(TCampoCalcVerbasMediaSind prCampo) const;

private:
    int FAnoMes;
    std::unique_ptr<TVerbasCalc> FVerbasPer;
};

class TCalcPeriodos;

// Sort orders of the months of a period (negative: the first month goes first). By month: the later
// month first. By a sum: the larger sum of the field first; equal sums put the later month first, except
// by the auxiliary reference, whose equal months answer 0 and keep the sort's own order.
int CompareAnoMes(const TVerbasPeriodo &prA, const TVerbasPeriodo &prB);
int CompareMesesPelaRefAux(const TVerbasPeriodo &prA, const TVerbasPeriodo &prB);
int CompareMesesPelaRef(const TVerbasPeriodo &prA, const TVerbasPeriodo &prB);
int CompareMesesPeloValor(const TVerbasPeriodo &prA, const TVerbasPeriodo &prB);

//! One averaging period.
class TPeriodo {
public:
    TPeriodo(TVerbasEmpresaMGR *prDAOVerbas, TItensMediasSindMGR *prDAOItensMS, TIndicesValoresMGR *prDAOIndVal,
             const TContratoMedias *prDAOCol, TQRH_BASE_TMS_CLASSMGR *prDAOTMSC);
    ~TPeriodo();

    // --- months ---------------------------------------------------------------------------------
    TVerbasPeriodo *AddAnoMes(int prAnoMes);
    //! The first month with that value; nullptr when none.
    TVerbasPeriodo *GetAnoMes(int prAnoMes) const;
    //! The month at a position; raises "Index is out of bound" outside the list.
    TVerbasPeriodo *GetAnoMesIndex(int prIndex) const;
    TVerbasPeriodo *GetItemAnoMes(int prIndex) const { return GetAnoMesIndex(prIndex); }
    int CountAnoMes() const { return int(FListaAnoMes.size()); }
    //! Most recent month first.
    void OrdenaAnoMes();

    // --- window ---------------------------------------------------------------------------------
    TDateTime GetDataInicio() const { return FDataInicio; }
    TDateTime GetDataFinal() const { return FDataFinal; }
    void SetDataInicio(TDateTime prData) { FDataInicio = prData; }
    void SetDataFinal(TDateTime prData) { FDataFinal = prData; }

    // --- the plan item --------------------------------------------------------------------------
    //! Positions the plan rows on the period's item.
    bool Find();
    int GetPlanoMediasSind();
    int GetCodTipoMediaSind();
    int GetCodTipoDSR();
    TCampoCalcVerbasMediaSind GetCampoCalcVerbasMediaSind();
    int GetMesesMediaSind();
    int GetRangeSind();
    TSindTipoRange GetTipoFaixaMediaSind();
    TSindMedFer GetTipoMediaFeriasSind();
    TTipoMediaSind GetTipoMediaSind();
    std::string GetDescPlanoMediasSind();
    std::string GetDescTipoMediaSind();
    //! The plan lists the pay item among those left out of averages.
    bool GetEhVerbaParaExcluirMedias(int prVerba);
    //! A pay item of that classification belongs to the period: some class of the period takes it,
    //! and a classification that some period names exactly is taken only by the periods naming it.
    bool PertenceAClassificacao(const std::map<std::string, std::set<int>> &prVerbasUnicas,
                                const std::string &prClassificacao) const;
    //! Some class of the period falls under a classification-8 pay item of the record cards (given).
    bool TemVerbasDeSituacaoParaMedias(const std::vector<std::string> &prClassesFicha) const;

    // --- averaging --------------------------------------------------------------------------------
    void CalculaMedias();
    void VerificaMesesDivisao();
    int GetDivisao();
    void CorrigeValores();
    void SomaVerbasMedias();
    Currency GetSomaVerbas() const;
    bool TemMesesComCalculo() const;
    TVerbasCalc *GetVerbasMedia() const { return FVerbasMedia.get(); }
    //! The diagnostic text of the period: its lines are appended to prLinhas; without a list they are
    //! written to the file prArquivo.
    void SaveToFile(const std::string &prArquivo, std::vector<std::string> *prLinhas);

    // --- fields -----------------------------------------------------------------------------------
    int FCodItemSind = 0;
    TTipoCalculoPeriodo FTipoCalcPeriodo = TTipoCalculoPeriodo::tcpTodos;
    TGruPSit FGrupoSituacao = TGruPSit::gpsMaternidade;
    bool FMaiorPeriodo = false;
    int FCodSit = 0;
    std::string FDescSit;
    bool FConvHoras = false;
    std::vector<std::string> FListaClass; //!< classes of the period's average type, as stored
    int FCodIndice = 0;
    std::string FDescIndice;
    int FQtdMeses = 0;
    bool FIgnoraDiasSit = false;
    TDAOFactory *FDAOSalFolhas = nullptr;  //!< payroll salary data by month (not owned)
    TDAOFactory *FDAOSalHistCol = nullptr; //!< salary history by month (not owned)
    bool FAtuDSRHE = false;
    TDateTime FDataIniPerAquis, FDataFimPerAquis;
    int FCodigoFerias = 0;
    Currency FBaseMediasHE;
    //! The (union, plan, item) keys that have a correction index, read once per run; nullptr: look
    //! every period up (not owned).
    const std::set<std::array<int, 3>> *FItensComIndice = nullptr;
    //! Months left uncorrected for want of an index value (YYYYMM), after CorrigeValores.
    std::vector<int> FMesesSemIndice;

private:
    void ExcluiMes(TVerbasPeriodo &prMes) { prMes.FInclMes = prMes.FInclMesSoma = false; }
    //! The amount that the field names; a situation pay item always gives its value.
    static Currency &Montante(TVerbaCalc &prVerba, TCampoCalcVerbasMediaSind prCampo);
    void AtualizaDSRSalario();

    TDateTime FDataInicio, FDataFinal;
    TVerbasEmpresaMGR *FDAOVerbas;
    TItensMediasSindMGR *FDAOItensMS;
    TIndicesValoresMGR *FDAOIndVal;
    const TContratoMedias *FDAOCol;
    TQRH_BASE_TMS_CLASSMGR *FDAOTMSC;
    std::vector<std::unique_ptr<TVerbasPeriodo>> FListaAnoMes;
    std::unique_ptr<TVerbasCalc> FVerbasMedia;
    std::unique_ptr<TQRH_BASE_VERBA_EXC_MEDIASMGR> FDaoVerbasExcluirMedias;
};

//! The averaging periods of the employee under calculation.
class TCalcPeriodos {
public:
    //! Loads every plan row; prDAOTMSC (loaded by the caller, not owned) gives the classes of the types.
    TCalcPeriodos(const TContratoMedias *prDAOCol, TVerbasEmpresaMGR *prDAOVerbas, TQRH_BASE_TMS_CLASSMGR *prDAOTMSC);
    ~TCalcPeriodos();

    TPeriodo *Add();
    int Count() const { return int(FItens.size()); }
    //! The period at a position; nullptr outside the list.
    TPeriodo *GetItem(int prIndex) const;
    void Clear();
    //! Builds the periods of the kinds asked for; does nothing until Clear once periods are built.
    void Execute(TTiposCalculoPeriodo prTipos);
    void CalculaMedias();
    //! Every period's diagnostic text in one file, each followed by a line of "#"; the file is written
    //! also when a period's text fails.
    void SaveToFile(const std::string &prArquivo);
    bool ExisteClassificacao(const std::string &prClasse);
    void SetClassificacao(int prCodTMS, TPeriodo &prPeriodo);
    //! Raises "Data da rescisão não informada" when there is no termination date.
    TDateTime GetDataRescisao() const;
    void SetDataRescisao(TDateTime prData) { FDataRescisao = prData; }
    void SetMenorData(TDateTime prData);
    void SetMaiorData(TDateTime prData);
    bool EstaZerado() const { return FEstaZerado; }
    TDateTime GetMenorData() const { return FMenorData; }
    TDateTime GetMaiorData() const { return FMaiorData; }
    const std::vector<std::string> &GetArrayClassif() const { return FArrayClassif; }
    const std::map<std::string, std::set<int>> &GetVerbasUnicas() const { return FLVerbasUnicas; }
    TItensMediasSindMGR *GetDAOItensMS() const { return FDAOItensMS.get(); }

    TListPerAqui *FListaPerAquis = nullptr;     //!< acquisition periods of the vacation (not owned)
    TListPerAqui *FListaPerAquisResc = nullptr; //!< acquisition periods of the termination (not owned)
    //! Situations of the termination preparation; the contract's own situations when not set (not owned).
    const std::vector<TSituacaoMedias> *FListaSit = nullptr;
    TProporcAd13 FTipoProporcAd13 = TProporcAd13::pa13_AteDezembro;
    TDAOFactory *FDAOSalFolhas = nullptr;  //!< payroll salary data by month (not owned)
    TDAOFactory *FDAOSalHistCol = nullptr; //!< salary history by month (not owned)

private:
    //! Positions the plan rows on (plan, kind, pay type), else (plan, kind, -1); the pay type found.
    bool LocalizaItens(int prTipoIMS, int &prTipoCol);
    bool ItemDaVez(int prTipoIMS, int prTipoCol);
    //! The end of a window from the termination date under the termination-month rule.
    TDateTime DataPeloMesRescisao(TDateTime prRescisao) const;
    //! A window of thirteen calendar months loses the shorter end.
    static void RegraTrezeMeses(TDateTime &prInicio, TDateTime &prFim);
    TPeriodo *NovoPeriodo(TTipoCalculoPeriodo prTipo, TDateTime prInicio, TDateTime prFim);
    //! Classes of the classification-8 pay items of the record cards, read once per run.
    const std::vector<std::string> &ClassesFicha();
    //! When some period of a group collects situation pay items, every month of the group counts.
    void MarcaGrupo(const std::vector<TPeriodo *> &prGrupo);
    void PeriodosSituacao();
    void PeriodosFerias(bool prRescisao, TTiposCalculoPeriodo prTipos);
    void Periodos13Salario(TTiposCalculoPeriodo prTipos);
    void PeriodosAvisoPrevio(TTiposCalculoPeriodo prTipos);
    void MontaVerbasUnicas();

    const TContratoMedias *FDAOCol;
    TVerbasEmpresaMGR *FDAOVerbas;
    TQRH_BASE_TMS_CLASSMGR *FDAOTMSC;
    std::unique_ptr<TItensMediasSindMGR> FDAOItensMS;
    std::unique_ptr<TIndicesValoresMGR> FDAOIndVal;
    std::vector<std::unique_ptr<TPeriodo>> FItens;
    bool FEstaZerado = true;
    TDateTime FMenorData, FMaiorData, FDataRescisao;
    std::vector<std::string> FArrayClassif;
    std::map<std::string, std::set<int>> FLVerbasUnicas;
    std::vector<std::string> FClassesFicha;
    bool FClassesFichaLidas = false;
    std::set<std::array<int, 3>> FItensComIndice;
};

} // namespace folha
