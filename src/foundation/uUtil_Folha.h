#pragma once
// Payroll utilities: the texts of the payroll enumerations for combo boxes, two validations the
// screens run before a calculation or an entry, the conference state of the process-automation
// service, and the accessors of the resource libraries.
#include "foundation/uFolhaTypes.h"
#include "platform/ombrel/uRHTypes.h"

#include <string>
#include <typeinfo>
#include <vector>

namespace folha {

class TComponent;
class TSQLMGR;
class TDllImages_Folha;
class TDllReport_Folha;

//! Kind of the contractor GPS split (an HR option list of two members).
enum class TTipoNFGPSContratante : uint8_t { tnfgcParticipantes, tnfgcCentroCusto };
FOLHA_ENUM_ORDINALS(TTipoNFGPSContratante, tnfgcCentroCusto);

//! What the fillers use of a combo box: its item texts and the selected index (-1: none).
struct TComboItens {
    std::vector<std::string> Items;
    int ItemIndex = -1;
};

//! Process-automation context set by the host while the service runs a payroll conference.
inline int WP_EMPRESA_PROCESSO = 0;
inline int WP_COL_KAVRO = 0;
inline int WP_REF_KAVRO = 0;
inline int WP_CODTHREAD_KAVRO = 0;
inline int WP_CODPROCESSO_KAVRO = 0;

enum class TTipoMediaSind : uint8_t;
enum class TSindTipoRange : uint8_t;
enum class TSindMedFer : uint8_t;
enum class TCampoCalcVerbasMediaSind : uint8_t;

class TPreencheCombos : public TPreencheCombosRH {
public:
    // Names of the union's averaging settings, as the averages dump shows them.
    static std::string GetDescTipoMediaSindicato(TTipoMediaSind prTipo);
    static std::string GetDescCampoCalcVerbasMediaSind(TCampoCalcVerbasMediaSind prCampo);
    static std::string GetDescSindMedFer(TSindMedFer prTipo);
    static std::string GetDescTipoRangeSindicato(TSindTipoRange prTipo);
    static std::string GetDescGrupoSit(TGruPSit prGrupo);

    //! Fills the combo with the texts of an enumeration's members in ordinal order and selects the
    //! first. The HR lists are filled first; a combo the HR filler filled is left as it is.
    static void combo(TComboItens &prCombo, const std::type_info &prTipo);
    //! The HR package's own filler, run first by combo (it knows the HR enumerations).
    static void ComboRH(TComboItens &prCombo, const std::type_info &prTipo);

    static std::string GetDescRecalcula13Salario(TRecalculo13Salario prTipo);
    static std::string GetDescTipoCalculoPeriodo(TTipoCalculoPeriodo prTipo);
    static std::string GetDescTipoDadosProvisao13(TTipoProvisao13 prTipo);
    static std::string GetDescTipoDadosProvisaoFer(TTipoProvisaoFerias prTipo);
    static std::string GetDescTipoEmiNFGPSFunRural(TTipoEmiNFGPSFunRural prTipo);
    static std::string GetDescTipoFolhaGPS(TTipoFolhaGPS prTipo);
    static std::string GetDescTipoNFGPSContratante(TTipoNFGPSContratante prTipo);
    //! An ordinal outside the list gives an empty text.
    static std::string GetDescTipoPrevisao13(TTipoPrevisao13 prTipo);
};

//! Whether the company discounts a negative 13th-salary complement in January instead of December,
//! so that the caller can warn before such a discount is entered. prQuery, when null, is created
//! (owned by prOwner) and handed back; its rows are reused by later calls for other companies.
bool ValidaPagtoEstouro13Emp(TComponent *prOwner, TSQLMGR *&prQuery, const std::string &prCondEmp, int prCodEmp,
                             int prReferencia, bool prMensagemLonga, std::string &prMensagem);

//! Whether another company of the group holds the employment of the CPF, so that the document
//! (named by prInicioMsg) must be issued there; prMensagem then says which company.
bool ValidaCPFVinculo(int prEmpresa, int prMatriz, const std::string &prCPF, const std::string &prInicioMsg,
                      std::string &prMensagem);

//! Marks the payroll of the process-automation employee as not conferred.
void DesmarcaConferenciaKavro(TComponent *prOwner);
//! The service already e-mailed the payroll of the employee in this thread.
bool EmailJaEviadoPeloKavro(TComponent *prOwner);
//! The service already sent the report of the employee.
bool JOVReportJaEviadoPeloKavro(TComponent *prOwner);

//! The process's image library (created on first use, kept until unload).
TDllImages_Folha *FLoadDll_Folha();
//! The process's report library (created on first use, kept until unload).
TDllReport_Folha *FDllReport_Folha();

} // namespace folha
