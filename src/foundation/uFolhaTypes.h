#pragma once
// The payroll's shared enumerations, sets and growable arrays. Enumerations are stored in the
// database, compared and used as indexes by ordinal: append only, never reorder.
#include "platform/Currency.h"
#include "platform/EnumOrdinal.h"
#include "platform/ombrel/uRHTypes.h"

#include <cstdint>
#include <vector>

namespace folha {

//! How an intermittent-work selection is filtered.
enum class TTipoFiltroIntermitente : uint8_t { TfaContrato, TfaCompetencia };
FOLHA_ENUM_ORDINALS(TTipoFiltroIntermitente, TfaCompetencia);

//! Receipt layout of intermittent work.
enum class TTipoModeloReciboIntermitente : uint8_t {
    TfaNenhum,
    TfaRecibo_Intermitente,
    TfaRecibo_Intermitente_Modelo_2
};
FOLHA_ENUM_ORDINALS(TTipoModeloReciboIntermitente, TfaRecibo_Intermitente_Modelo_2);

//! Kind of digital certificate.
enum class TTipoCertificado : uint8_t { tcNenhum, tcResponsavel, tcProcuracao, tcProcuracaoCPF };
FOLHA_ENUM_ORDINALS(TTipoCertificado, tcProcuracaoCPF);

//! Benefit of the benefits export.
enum class TTipoExpBeneficio : uint8_t { tebNenhum, tebValeRefeicao, tebValeTransporte };
FOLHA_ENUM_ORDINALS(TTipoExpBeneficio, tebValeTransporte);

//! Kind of a payroll code search (which table a search edit looks into).
enum class TTypeCodeFolha : uint8_t {
    tcNenhumFolha, tcTabSalFam, tcTabSalMin, tcTabPIS, tcTabContrSind, tcTabINSSDados, tcTabIRDados,
    tcTabContrSindFaixas, tcTabINSSFaixas, tcTabIRFaixas, tcLancamentoNFCont, tcLancamentoNotasFiscais,
    tcLancamentoNFCoop, tcLancamentoNFProdRural, tcVerbasSimAutonomo, tcVerbasNaoAutonomo, tcCCTomadorReferencia,
    tcCompGPS, tcRateioVerbas, tcGrupoReciboRescisaoMTE, tcDataMultVinc, tcDataMultVincTerc, tcFichaIR,
    tcAdSalFixo, tcArquivosExportadosSefip, tcBancoHoras, tcModImpCPConv, tcRubricaeSocialDomestica,
    tcCodigoMultVinc, tcCodigoMultVincTerc, tcSequencialPgto, tcPeriodoRRA, tcPeriodoRRAADV, tcTabIrReducao,
    tcTabIRReducaoFaixas
};
FOLHA_ENUM_ORDINALS(TTypeCodeFolha, tcTabIRReducaoFaixas);

//! How a search edit links its value.
enum class TLinkTypeFolha : uint8_t {
    ltIntegerSearchFolha, ltStringSearchFolha, ltMaskSearchFolha, ltSaque, ltNenhumFolha, ltDateSearchFolha,
    ltReferenciaSearchFolha, ltRefHoras
};
FOLHA_ENUM_ORDINALS(TLinkTypeFolha, ltRefHoras);

//! Kind of average of variable pay.
enum class TTipoMedia : uint8_t {
    tmTodas, tmHorasExtras, tmHorasNormais, tmRendVariaveis, tmDSRHorasExtras, tmDSRRendVariaveis
};
FOLHA_ENUM_ORDINALS(TTipoMedia, tmDSRRendVariaveis);

//! Kind of averaging period.
enum class TTipoCalculoPeriodo : uint8_t {
    tcpTodos, tcpFeriasProp, tcpFeriasDobro, tcpSituacao, tcpDecimoTerc, tcpCompDecimoTerc, tcpFeriasProp_Resc,
    tcpFeriasVenc_Resc, tcpFeriasDobro_Resc, tcpAvisoPrevio, tcpDecimoTerc_Resc, tcpProvisao13, tcpProvisaoFerias,
    tcpProvisaoFerias_Venc, tcpProvisaoFerias_Dobro
};
FOLHA_ENUM_ORDINALS(TTipoCalculoPeriodo, tcpProvisaoFerias_Dobro);

//! Kind of detail row of a calculation.
enum class TTipoDetalheCalc : uint8_t {
    tdcFolComp, tdcFerias, tdcTomador, tdcFeriasRescisao, tdcAdiantaSalario, tdcFeriasDemonstrativo, tdcDepPensao,
    tdcParcelamento, tdcPlanoSaude, tdcCompPagaNaFN, tdcParcelamentoCT
};
FOLHA_ENUM_ORDINALS(TTipoDetalheCalc, tdcParcelamentoCT);

//! How a salary advance is set.
enum class TTipoAdSal : uint8_t { tas_Percentual, tas_Valor, tas_Proporcial };
FOLHA_ENUM_ORDINALS(TTipoAdSal, tas_Proporcial);

//! Proportion of the 13th-salary advance.
enum class TProporcAd13 : uint8_t { pa13_AteMesAtual, pa13_AteDezembro, pa13_Apos1701 };
FOLHA_ENUM_ORDINALS(TProporcAd13, pa13_Apos1701);

//! Recalculation of the 13th salary.
enum class TRecalculo13Salario : uint8_t { r13NaoRecalcula, r13RecalculaCompetencia, r13RecalculaGravaCompetencia };
FOLHA_ENUM_ORDINALS(TRecalculo13Salario, r13RecalculaGravaCompetencia);

//! Recalculation of payrolls.
enum class TRecalculoFolha : uint8_t { rfNenhum, rfCompetenciaAtual, rfTodasAsCompetencias };
FOLHA_ENUM_ORDINALS(TRecalculoFolha, rfTodasAsCompetencias);

//! Payroll kind of a GPS.
enum class TTipoFolhaGPS : uint8_t { tfNormal, tfFolhaComplementar, tf13Salario, tf13SalComplemento };
FOLHA_ENUM_ORDINALS(TTipoFolhaGPS, tf13SalComplemento);

//! Invoices of a rural GPS.
enum class TTipoEmiNFGPSFunRural : uint8_t { teTodas, teSomenteFisico, teSomenteJuridico };
FOLHA_ENUM_ORDINALS(TTipoEmiNFGPSFunRural, teSomenteJuridico);

//! Line of a 13th-salary provision.
enum class TTipoProvisao13 : uint8_t {
    tp13Principal, tp13Pago, tp13PagoAd13, tp13Pago13Sal, tp13PagoRescisao, tp13Saldo, tp13_1_12Avos, tp13Acerto,
    tp13AcertoTransf, tp13AcertoTransfEmp, tp13AcertoPagto, tp13AcertoPagtoTransf, tp13AcertoPagtoTransfEmp,
    tp13PagoMes, tp13SaldoInicial, tp13PagoMesAd13, tp13PagoMes13Sal, tp13PagoMesRescisao, tp13PagoMesesAnteriores,
    tp13AcertoTributacao, tp13Zerado
};
FOLHA_ENUM_ORDINALS(TTipoProvisao13, tp13Zerado);

//! Line of a vacation provision. Warning: tpFerPagoMesRescisao stands after tpFerZerado (ordinal 16),
//! not beside the other payments; stored provision lines depend on that.
enum class TTipoProvisaoFerias : uint8_t {
    tpFerPrincipal, tpFerPago, tpFerPagoRescisao, tpFerSaldo, tpFer_1_12Avos, tpFerAcerto, tpFerAcertoTransf,
    tpFerAcertoTransfEmp, tpFerAcertoPagto, tpFerAcertoPagtoTransf, tpFerAcertoPagtoTransfEmp, tpFerPagoMes,
    tpFerSaldoInicial, tpFerPagoMesesAnteriores, tpFerAcertoTributacao, tpFerZerado, tpFerPagoMesRescisao
};
FOLHA_ENUM_ORDINALS(TTipoProvisaoFerias, tpFerPagoMesRescisao);

//! Group of the 13th-salary advance forecast.
enum class TTipoPrevisao13 : uint8_t {
    tpr13Integral, tpr13Maternidade, tpr13Doenca, tpr13AciTrab, tpr13Militar, tpr13MaternidadeEmp, tpr13DoencaTrab,
    tpr13Licensa, tpr13Sindical, tpr13ApoInvalidez, tpr13Outras, tpr13Proporc
};
FOLHA_ENUM_ORDINALS(TTipoPrevisao13, tpr13Proporc);

//! Filter of the employee records.
enum class TFiltroFichas : uint8_t { ffNenhum, ffAno, ffPeriodoAquisitivo };
FOLHA_ENUM_ORDINALS(TFiltroFichas, ffPeriodoAquisitivo);

//! A set of averaging-period kinds.
using TTiposCalculoPeriodo = EnumSet<TTipoCalculoPeriodo>;
//! A set of kinds of average.
using TTipoMedias = EnumSet<TTipoMedia>;

//! Growable arrays.
using TArrayDouble = std::vector<double>;
using TArrayCurrency = std::vector<Currency>;
using TArrayShortInt = std::vector<int8_t>;
using TArraySmallInt = std::vector<int16_t>;
using TArrayBoolean = std::vector<bool>;

} // namespace folha
