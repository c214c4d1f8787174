#pragma once
// Enumerations of the HR package that the payroll stores and compares by ordinal.
// The order of the members is part of the stored data: append only, never reorder.
#include "platform/EnumOrdinal.h"

#include <cstdint>
#include <string>

namespace folha {

//! Kind of a pay item: earnings are 0 and 2, deductions 1 and 3.
enum class TVerbaProvDesc : uint8_t { vpdProvento, vpdDesconto, vpdOutrosProventos, vpdOutrosDescontos };
FOLHA_ENUM_ORDINALS(TVerbaProvDesc, vpdOutrosDescontos);

//! What the reference of a pay item counts.
enum class TVerbaTipoRef : uint8_t { vtfValor, vtfHora, vtfDia, vtfQuantidade, vtfPercentual };
FOLHA_ENUM_ORDINALS(TVerbaTipoRef, vtfPercentual);

//! In which calculations a pay item enters a tax base.
enum class TVerbaIncidencia : uint8_t { viNao_Incide, viFolha_Normal, viFerias, vi13_Salario };
FOLHA_ENUM_ORDINALS(TVerbaIncidencia, vi13_Salario);

//! How a pay item enters the family-allowance base.
enum class TVerbaBaseSF : uint8_t { vsfNao_Incide, vsfIntegral, vsfProporcional };
FOLHA_ENUM_ORDINALS(TVerbaBaseSF, vsfProporcional);

//! A tax or statutory base.
enum class TTipoBase : uint8_t {
    baseNenhum, baseINSS, baseFGTS, baseIRRF, baseSalFamilia, baseHorasExtras, baseRais, basePIS, baseGRRF
};
FOLHA_ENUM_ORDINALS(TTipoBase, baseGRRF);

//! Group of an absence situation.
enum class TGruPSit : uint8_t {
    gpsMaternidade, gpsDoenca, gpsAciTrab, gpsMilitar, gpsMaternidadeEmp, gpsAciTrab15, gpsDoencaTrab, gpsLicensa,
    gpsDoenca15, gpsSindical, gpsApoInvalidez, gpsOutras, gpsLicenRemun
};
FOLHA_ENUM_ORDINALS(TGruPSit, gpsLicenRemun);

//! Origin of a pay item, stored with every calculated item; the `tovn` members mark exclusion-list entries.
enum class TOrVerba : uint8_t {
    tovNenhum, tovSind, tovCC, tovFuc, tovEmp, tovCol, tovPRes, tovPlanLanc, tovCartaoPonto, tovPlanLancRateio,
    tovVerbEmp, tovEspelho, tovFaltas, tovPSit, tovTerc, tovPlanTerc, tovDepPensao, tovParcelamento,
    tovPlanLancValor, tovPlanLancRateioValor, tovCalculoAdSal, tovCalculoFerias, tovnSind, tovnCC, tovnFuc,
    tovnEmp, tovnCol, tovnPRes, tovnTerc, tovnSituacao, tovPlanoSaude, tovReembolsoPlanoSaude,
    tovCreditoTrabalhador
};
FOLHA_ENUM_ORDINALS(TOrVerba, tovCreditoTrabalhador);

//! An item the clerk typed (a launch plan, a time card, a third party's plan) rather than one the
//! registers gave: its reference is what was typed.
inline bool OrigemDigitada(TOrVerba prOrigem) {
    return prOrigem == TOrVerba::tovPlanLanc || prOrigem == TOrVerba::tovCartaoPonto ||
           prOrigem == TOrVerba::tovPlanLancRateio || prOrigem == TOrVerba::tovPlanTerc;
}

//! Calculation type; stored in every calculation record and passed around as its number.
enum class TTipoCalculoRH : uint8_t {
    tcalcTodos, tcalcFolhaNormal, tcalcAdiantaSalario, tcalcAdianta13, tcalc13Salario, tcalcComplemento13,
    tcalcFerias, tcalcPLR, tcalcFolhaComplementar, tcalcRescisao, tcalcMedias
};
FOLHA_ENUM_ORDINALS(TTipoCalculoRH, tcalcMedias);
//! A set of calculation types (mirror configuration and alimony rows are selected for such a set).
using TTiposCalculoRH = EnumSet<TTipoCalculoRH>;

//! The employee's class as its group is stored (`BDGRUPOCLA` of the class register): the kind of worker
//! the taxes treat apart (a director, a self-employed worker, a non-resident foreigner ...).
enum class TClasseFunc : uint8_t {
    cfNenhum,
    cfEmpregado,
    cfEmpregador,
    cfAutonomo,
    cfAposentado,
    cfEstagiario,
    cfFacultativo,
    cfDomestico,
    cfTemporario,
    cfDirigenteSindical,
    cfServidorPublico,
    cfEstrangeiroNaoResidente,
    cfSocioCotista
};
FOLHA_ENUM_ORDINALS(TClasseFunc, cfSocioCotista);
//! A class group of a non-resident foreigner, whose IR is his own rate and who may be under an INSS agreement.
constexpr bool EhEstrangeiroNaoResidente(int prGrupoClasse) {
    return prGrupoClasse == Ord(TClasseFunc::cfEstrangeiroNaoResidente);
}

//! How the contract is paid, its pay type and the sex of the employee, as stored (by ordinal).
enum class TColFormaPag : uint8_t { cfpMensal, cfpQuinzenal, cfpDiario, cfpSemanal };
enum class TColTipoCol : uint8_t { ctcMensalista, ctcDiarista, ctcHorista, ctcComissionado, ctcHorista_especial };
enum class TColSexo : uint8_t { csFeminino, csMasculino };
//! Where the dependants counted for an employee come from: the dependants' registration, or the number
//! kept in the employee's own record (the employee has no registered dependant).
enum class TOrigemDependente : uint8_t { odCadastroDependentes, odCadastroColaborador };

class TComponent;

//! Texts of the HR option lists.
class TPreencheCombosRH {
public:
    //! Name of a pay-item origin, as reports and pay-item dumps show it.
    static std::string GetDescOrigemVerbas(TOrVerba origem);
    //! Name of the incidence of an additional (TColIncAdic: 0 none, 1 base salary, 2 minimum wage, 3 union
    //! floor, 4 union base); empty for another number.
    static std::string GetDescColIncAdic(int prIncidencia);
    //! Name of the kind of an averages-plan item (TTipoMediaSind: vacation, 13th salary, situation, notice).
    static std::string GetDescTipoMediaSindicato(int prTipo);
    //! Name of the calculation type of an IR table (its TIPOCALCFIR: 0 every type ... 8 profit sharing).
    static std::string GetDescTipoComboCalc(int prTipo);
    //! The names of the contract's enumerations without their prefix ("Mensal", "Horista_especial",
    //! "Feminino"); empty for another number.
    static std::string GetNomeFormaPag(int prForma);
    static std::string GetNomeTipoCol(int prTipo);
    static std::string GetNomeSexo(int prSexo);

    // The options of the employee, internship, health and accident registers, by option number. Where a
    // list follows a published table (eSocial's, or this system's enumerations) the text is that table's;
    // the other lists have no texts of their own here and write the option's number.
    static std::string GetDescColCabelo(int prOpcao);
    static std::string GetDescColRaca(int prOpcao);
    static std::string GetDescColOlhos(int prOpcao);
    static std::string GetDescColTipoSangue(int prOpcao);
    static std::string GetDescColDef(int prOpcao);
    //! TColTipoCol: Mensalista, Diarista, Horista, Comissionado, Horista especial.
    static std::string GetDescColTipoCol(int prOpcao);
    static std::string GetDescNaturezaEstagio(int prOpcao);
    //! Internship level from 0: Fundamental, Médio, Formação profissional, Superior, Especial (eSocial's
    //! nivEstagio 1, 2, 3, 4 and 8).
    static std::string GetDescNivelEstagio(int prOpcao);
    static std::string GetDescTipoOrgaoClasse(int prOpcao);
    static std::string GetDescTipoEmitente(int prOpcao);
    //! Schooling from 0 (eSocial's grauInstr 01 to 12), written "code - description".
    static std::string GetDescGrauInst(int prOpcao);
    //! Admission type from 1 (eSocial's tpAdmissao).
    static std::string GetDescTipoAdmCol(TComponent *prOwner, int prOpcao);
    //! Place of an accident (eSocial's tpLocal 1 to 6 and 9).
    static std::string GetDescTipoLocalAcidente(int prOpcao);
    static std::string GetDescLocalTrabIntermitente(int prOpcao);
    //! Accident type from 0: Típico, Doença, Trajeto.
    static std::string GetDescTipoAcidente(int prOpcao);
    static std::string GetDescTipoArea(int prOpcao);
    //! CAT type from 0 (eSocial's tpCat): Inicial, Reabertura, Comunicação de óbito.
    static std::string GetDescTipoCAT(int prOpcao);
};

class TDateTime;
struct TCondicoesAutonomo;
struct TObjCalcAutonomoMemory;
struct TParCalculo;
struct TSqlParametrizado;
struct TTabelasCalculo;

//! The employee's own option texts that the HR package keeps with the employee class.
class TColaborador {
public:
    //! The self-employed services of a selection, one row per service in the order the month taxes them
    //! (service date, hour, code, third party), the third party under BDCODCOL (uConsultaAutonomo.h).
    static TSqlParametrizado SQLConsultaAutonomo(int prRef, const TCondicoesAutonomo &prCondicoes, TDateTime prDataIni,
                                                 TDateTime prDataFim, const TTabelasCalculo *prTabelas,
                                                 const TParCalculo &prFiltroCalc, int prFiltroLoteImportacao,
                                                 bool prOrdenado);
    //! The same row for a service held in memory by a caller, not stored.
    static TSqlParametrizado SQLConsultaAutonomoMemory(const TObjCalcAutonomoMemory &prObjCalcMemory);

    //! Nature of the occupation, "code - description"; no list of its own here: the option's number.
    std::string GetDescNatOcup(int prOpcao) const;
};

} // namespace folha
