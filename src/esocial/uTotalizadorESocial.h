#pragma once
// The totals of one establishment as the payroll computed them and as eSocial returned them in its
// totalizer events (S-5011, S-5002, S-5012): the employer contributions, the contributions to other
// entities and funds, rural production, PIS on payroll and IRRF; the groups of revenue codes (tpCR) and
// worker categories (codCateg) that classify the event's amounts; and the month from which PIS on payroll
// is reconciled.
#include "platform/Currency.h"

#include <cstdint>
#include <span>
#include <string>

namespace folha {

//! One employer-contribution line.
class TItemPatronal {
public:
    Currency FBase, FPercentual, FValorComPercentual;
    Currency Base() const { return FBase; }
    Currency Percentual() const { return FPercentual; }
    Currency ValorComPercentual() const { return FValorComPercentual; }
    void Clear();
    //! Adds the other's base and value; the rate stays.
    void Soma(const TItemPatronal &prObj);
};

//! Contributions to other entities and funds.
class TItemPatronalTerceiros {
public:
    Currency FBase, FValorFPAS;
    Currency FSalEdu, FIncra, FSenai, FSesi, FSebrae, FSescoop, FSesc, FDpc, FFundoAeroviario, FSest, FSenat,
        FPrevidenciaSocial, FGilrat, FSenar, FSenac;
    Currency FPercSenac, FPercSest, FPercSebrae, FPercSesi, FPercSalEdu, FPercPrevidenciaSocial, FPercSesc,
        FPercSescoop, FPercSenar, FPercValorFPAS, FPercDpc, FPercIncra, FPercSenat, FPercGilrat, FPercFundoAeroviario,
        FPercSenai, FPercBase;
    int32_t FSalEduCodReceita = 0, FIncraCodReceita = 0, FSenaiCodReceita = 0, FSesiCodReceita = 0,
            FSebraeCodReceita = 0, FSescoopCodReceita = 0, FSescCodReceita = 0, FDpcCodReceita = 0,
            FFundoAeroviarioCodReceita = 0, FSestCodReceita = 0, FSenatCodReceita = 0, FPrevidenciaSocialCodReceita = 0,
            FSenarCodReceita = 0, FSenacCodReceita = 0;

    // The properties of the values and their revenue codes.
    Currency SalEdu() const { return FSalEdu; }
    int32_t SalEduCodReceita() const { return FSalEduCodReceita; }
    Currency Incra() const { return FIncra; }
    int32_t IncraCodReceita() const { return FIncraCodReceita; }
    Currency Senai() const { return FSenai; }
    int32_t SenaiCodReceita() const { return FSenaiCodReceita; }
    Currency Sesi() const { return FSesi; }
    int32_t SesiCodReceita() const { return FSesiCodReceita; }
    Currency Sebrae() const { return FSebrae; }
    int32_t SebraeCodReceita() const { return FSebraeCodReceita; }
    Currency Sescoop() const { return FSescoop; }
    int32_t SescoopCodReceita() const { return FSescoopCodReceita; }
    Currency Sesc() const { return FSesc; }
    int32_t SescCodReceita() const { return FSescCodReceita; }
    Currency Dpc() const { return FDpc; }
    int32_t DpcCodReceita() const { return FDpcCodReceita; }
    Currency FundoAeroviario() const { return FFundoAeroviario; }
    int32_t FundoAeroviarioCodReceita() const { return FFundoAeroviarioCodReceita; }
    Currency Sest() const { return FSest; }
    int32_t SestCodReceita() const { return FSestCodReceita; }
    Currency Senat() const { return FSenat; }
    int32_t SenatCodReceita() const { return FSenatCodReceita; }
    Currency PrevidenciaSocial() const { return FPrevidenciaSocial; }
    int32_t PrevidenciaSocialCodReceita() const { return FPrevidenciaSocialCodReceita; }
    Currency Senar() const { return FSenar; }
    int32_t SenarCodReceita() const { return FSenarCodReceita; }
    Currency Senac() const { return FSenac; }
    int32_t SenacCodReceita() const { return FSenacCodReceita; }
    Currency Base() const { return FBase; }
    Currency ValorFPAS() const { return FValorFPAS; }
    Currency Gilrat() const { return FGilrat; }

    void Clear();
    //! Adds values; the first code that brought a positive amount stays; the last block's rates win.
    void Soma(const TItemPatronalTerceiros &prObj);
    Currency GetValorSalEdu() const { return FSalEdu; }
    Currency GetValorIncra() const { return FIncra; }
    Currency GetValorSenai() const { return FSenai; }
    Currency GetValorSesi() const { return FSesi; }
    Currency GetValorSebrae() const { return FSebrae; }
    Currency GetValorSescoop() const { return FSescoop; }
    Currency GetValorSesc() const { return FSesc; }
    Currency GetValorDpc() const { return FDpc; }
    Currency GetValorFundoAeroviario() const { return FFundoAeroviario; }
    Currency GetValorSest() const { return FSest; }
    Currency GetValorSenat() const { return FSenat; }
    Currency GetValorSenar() const { return FSenar; }
    Currency GetValorSenac() const { return FSenac; }
    //! The thirteen entities with a getter (not the social security, Gilrat, FPAS or the base).
    Currency GetTotal() const;
};

//! The employer contributions of one establishment.
class TPatronal {
public:
    TItemPatronal FColaboradores, FEmpregadores, FAutonomos, FRATAposentadoria, FRAT;
    TItemPatronalTerceiros FTerceiros;
    Currency FTercOutros;

    void Clear();
    void Soma(const TPatronal &prObj);
    //! Copies the rates of the five lines.
    void CopiaCadastro(const TPatronal &prObj);
    Currency GetPatronalColAjustado() const { return FColaboradores.FValorComPercentual; }
    Currency GetPatronalEmpAjustado() const { return FEmpregadores.FValorComPercentual; }
    Currency GetPatronalAutAjustado() const { return FAutonomos.FValorComPercentual; }
    //! Bases of employees, contributors, self-employed and the hazardous-work retirement (not the RAT).
    Currency GetTotalBasePatronal() const;
    //! Values of the five lines.
    Currency GetTotalPatronal() const;
};

//! Rural production acquired from one kind of seller.
class TNotasFunrural {
public:
    Currency FBase, FPatronal, FRat, FSenar;
    Currency Base() const { return FBase; }
    Currency Patronal() const { return FPatronal; }
    Currency Rat() const { return FRat; }
    Currency Senar() const { return FSenar; }
    void Clear() { FBase = FPatronal = FRat = FSenar = Currency(); }
    void Soma(const TNotasFunrural &prObj);
};

//! PIS on payroll: base and value as eSocial returned them and as the payroll computed them.
class TValoresPis {
public:
    Currency FValorBasePisESocial, FValorPisESocial, FValorPisTolvo, FValorBasePisTolvo;
    Currency ValorBasePisESocial() const { return FValorBasePisESocial; }
    Currency ValorPisESocial() const { return FValorPisESocial; }
    Currency ValorPisTolvo() const { return FValorPisTolvo; }
    Currency ValorBasePisTolvo() const { return FValorBasePisTolvo; }
    //! Adds the payroll's pair only; the eSocial pair of a total is set apart.
    void Soma(const TValoresPis &prObj);
};

//! The totals of one establishment (or of a company).
class TEstabelecimento {
public:
    TEstabelecimento() { Clear(); }
    virtual ~TEstabelecimento() = default;
    TEstabelecimento(const TEstabelecimento &) = default;
    TEstabelecimento &operator=(const TEstabelecimento &) = default;

    std::string FNrInscricao, FNome;
    int32_t FCodEmpresa = 0, FCodFilial = 0, FCodTomador = 0, FCodSCP = 0;
    TPatronal FPatronal;
    Currency FColaboradoresSegurados, FEmpregadoresSegurados, FAutonomos, FSalarioFamilia, FMaternidade,
        FOutrasEntidades, FCNAE, FFAP;
    int32_t FFPAS = 0;
    Currency FTotalAPagar, FComercializacaoRural, FBaseSuspensao;
    Currency FBaseTolvoColabIRRF, FBaseTolvoContribIRRF, FBaseTolvoAutonomoIRRF, FBaseTolvoExteriorIRRF,
        FBaseTolvoTotalIRRF;
    Currency FValoresColabIRRF, FValoresContribIRRF, FValoresAutonomoIRRF, FValoresExteriorIRRF, FValoresTotalIRRF;
    Currency FBaseESocialColabIRRF, FBaseESocialContribIRRF, FBaseESocialAutonomoIRRF, FBaseESocialExteriorIRRF,
        FBaseESocialTotalIRRF;
    Currency FValoresESocialColabIRRF, FValoresESocialContribIRRF, FValoresESocialAutonomoIRRF,
        FValoresESocialExteriorIRRF, FValoresESocialTotalIRRF;
    TNotasFunrural FNotasFunruralPJ, FNotasFunruralPF;
    TValoresPis FValorTotalPis;
    bool FCriandoEstabApartirdo5012 = false;

    //! Zeroes the blocks, the codes of branch, taker and SCP and every amount; registration, name and
    //! company stay.
    virtual void Clear();
    //! Copies the registration data: the five rates, branch, taker and SCP, RAT rate, FAP and FPAS.
    virtual void CopiaCadastro(const TEstabelecimento &prObj);
    //! Adds another establishment into this one (a total); prModeloTotalizador: 0 contributions and IRRF,
    //! 1 contributions only, 2 IRRF only.
    void Soma(int prModeloTotalizador, const TEstabelecimento &prObj, bool prEsocial);

    Currency GetTotalSegurados() const { return FColaboradoresSegurados + FEmpregadoresSegurados + FAutonomos; }
    Currency GetTotalDeducao() const { return FSalarioFamilia + FMaternidade; }
    Currency GetTotalBasePatronal() const;
    Currency GetTotalValorPatronal() const;
    Currency GetTotalBaseOutrasEntidadesFundos() const;
    Currency GetTotalValorOutrasEntidadesFundos() const;
    Currency GetTotalOutrasEntidades() const { return FOutrasEntidades; }
    Currency GetTotalOutrosCreditos() const { return FBaseSuspensao; }
    Currency GetTotalBaseIRRF() const { return FBaseTolvoColabIRRF + FBaseTolvoContribIRRF + FBaseTolvoAutonomoIRRF; }
    Currency GetTotalIRRF() const {
        return FValoresColabIRRF + FValoresContribIRRF + FValoresAutonomoIRRF + FValoresExteriorIRRF;
    }
    //! The total assessed: contributions and insured shares less family allowance and maternity pay.
    Currency GetTotalApuracao() const;
    bool IsMatriz() const { return FCodFilial == 0 && FCodTomador == 0 && FCodSCP == 0; }
};

//! The payroll side of an establishment, with the company's tax regime.
class TEstabelecimentoTolvo : public TEstabelecimento {
public:
    TEstabelecimentoTolvo() { Clear(); }

    const std::string &TipoEmpresa() const { return FTipoEmpresa; }
    //! Stores the company type text and derives the federal regime, the simplified flag and the annexes.
    void SetTipoEmpresa(const std::string &Value);
    const std::string &DescEnqFed() const { return FDescEnqFed; }
    bool SimplesGPS() const { return FSimplesGPS; }
    const std::string &Anexos() const { return FAnexos; }

    int32_t MesesPBM() const { return FMesesPBM; }
    Currency PercPBM() const { return FPercPBM; }
    Currency PercAC() const { return FPercAC; }
    bool ParticipaPBM() const { return FParticipaPBM; }
    bool ParticipaAC() const { return FParticipaAC; }
    bool TemPis() const { return FTemPis; }

    int32_t FMesesPBM = 0;
    Currency FPercPBM, FPercAC;
    bool FParticipaPBM = false, FParticipaAC = false, FTemPis = false;

    void Clear() override;
    void CopiaCadastro(const TEstabelecimento &prObj) override;
    //! "Mês posterior" (0), "Mês da competência" (1) or "" for the company's payment of employees, or of
    //! owners and contributors with prTipoProLabore, in force in the reference.
    std::string GetInfoPagamentoEmp(int prCodEmp, int prReferencia, bool prTipoProLabore) const;

private:
    std::string FTipoEmpresa, FDescEnqFed, FAnexos;
    bool FSimplesGPS = false;
};

//! The style of an output line (the consultation's flags).
enum class TTipoLinha { tlHighlight, tlBold, tlDifference, tlTotal };
using TSetTipoLinha = unsigned;
constexpr TSetTipoLinha Estilo(TTipoLinha t) { return 1u << unsigned(t); }
constexpr bool TemEstilo(TSetTipoLinha s, TTipoLinha t) { return (s & Estilo(t)) != 0; }

// Revenue-code groups (tpCR as six digits without the hyphen), sorted.
extern const std::span<const int32_t> COD_RECEITAS_PATRONAL_EMPREGADOS, COD_RECEITAS_PATRONAL_CONTR_INDIVIDUAL,
    COD_RECEITAS_RAT_APOSENTADORIA, COD_RECEITAS_RAT, COD_RECEITAS_SALARAIO_EDUCACAO, COD_RECEITAS_INCRA,
    COD_RECEITAS_SENAI, COD_RECEITAS_SESI, COD_RECEITAS_SENAC, COD_RECEITAS_SESC, COD_RECEITAS_SEBRAE,
    COD_RECEITAS_FDEPM, COD_RECEITAS_FUNDO_AEROVIARIO, COD_RECEITAS_SENAR, COD_RECEITAS_SEST, COD_RECEITAS_SENAT,
    COD_RECEITAS_SESCOOP, COD_RECEITAS_SEGURADOS_EMPREGADOS, COD_RECEITAS_SEGURADOS_CONTR_INDIVIDUAL,
    COD_RECEITAS_INSS_FUNRURAL_PF, COD_RECEITAS_RAT_FUNRURAL_PF, COD_RECEITAS_SENAR_FUNRURAL,
    COD_RECEITAS_COMERCIALIZACAO_RURAL, COD_RECEITAS_TERCEIROS_OUTROS, COD_RECEITAS_PIS;
constexpr int32_t COD_RECEITAS_INSS_FUNRURAL_PJ = 165604;
constexpr int32_t COD_RECEITAS_RAT_FUNRURAL_PJ = 164608;

// Worker-category groups (codCateg), sorted.
extern const std::span<const int32_t> CATEGORIA_EMPREGADO_TRABALHADOR_TEMP, CATEGORIA_EMPREGADORES,
    CATEGORIA_COLABORADOR, CATEGORIA_CONTRIBUINTE, CATEGORIA_AUTONOMO, CATEGORIA_PIS;

//! Whether a code belongs to a group (a search by halving).
bool NoGrupo(std::span<const int32_t> prGrupo, int32_t prCodigo);

//! The reference month from which PIS on payroll is reconciled: 202301 for customisation codes 80000 to
//! 90000 with the marker file present, 202401 otherwise. Evaluated at each call.
int cRefINICIOPIS();
//! The marker file's path (a setting: FOLHA_MARCADOR_PIS_2023, else "c:\pis_2023.jov").
std::string MarcadorPis2023();

} // namespace folha
