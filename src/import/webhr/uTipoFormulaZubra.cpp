// The formula texts of the web-HR layouts' formula kinds.
#include "import/webhr/uImportacaoZUBRA.h"

#include "platform/StringUtils.h"

#include <array>
#include <string>

namespace folha {

namespace {
//! An argument that the kind quotes itself: in single quotes, inner ones doubled.
std::string Aspas(const std::string &s) { return "'" + StringReplace(s, "'", "''") + "'"; }

std::string TextoDoTipo(TTipoFormulaZubra prTipo, const std::array<std::string, 7> &a, bool FJSONImportacaoColab) {
    using T = TTipoFormulaZubra;
    switch (prTipo) {
    case T::tfrDescLogradouro:
        return "GetDescLogradouro(" + a[0] + ")";
    case T::tfrCodCidIBGE:
        return "GetCodCidIBGE(" + a[0] + ")";
    case T::tfrNomCidade:
        return "GetNomCidade(" + a[0] + ")";
    case T::tfrSiglaUFCidade:
        return "GetSiglaUFCidade(" + a[0] + ")";
    case T::tfrDescSexoCol:
        return "GetDescSexoCol(" + a[0] + ")";
    case T::tfrDescValorBooleano:
        return "GetDescValorBooleano(" + a[0] + ")";
    case T::tfrDescPais:
        return "GetDescPais(" + a[0] + ")";
    case T::tfrDescNacionalidade:
        return "GetDescNacionalidade(" + a[0] + ")";
    case T::tfrDescGrauInstrucao:
        return "GetDescGrauInstrucao(" + a[0] + ")";
    case T::tfrCodPlanoFuncao:
        return "GetCodPlanoFuncao(" + a[0] + ")";
    case T::tfrDescSindTrab:
        return "GetDescSindTrab(" + a[0] + ")";
    case T::tfrDataVazia:
        return "GetDataVazia(" + a[0] + ")";
    case T::tfrDescTipoContrato:
        return "GetDescTipoContrato(" + a[0] + ")";
    case T::tfrDescCategoriaCol:
        return "GetDescCategoriaCol(" + a[0] + ")";
    case T::tfrDescFormaPagtoCol:
        return "GetDescFormaPagtoCol(" + a[0] + ")";
    case T::tfrRefData:
        return "GetRefData(" + a[0] + ")";
    case T::tfrPrimeiroDiaMes:
        return "GetPrimeiroDiaMes(" + a[0] + ")";
    case T::tfrDescVerba:
        return "GetDescVerba(" + a[0] + ")";
    case T::tfrDescMotRescisao:
        return "GetDescMotRescisao(" + a[0] + ")";
    case T::tfrDescTipoAutoria:
        return "GetDescTipoAutoria(" + a[0] + ")";
    case T::tfrSitGerAcidTrab:
        return "GetSitGerAcidTrab(" + a[0] + ")";
    case T::tfrCodUFPelaSigla:
        return "GetCodUFPelaSigla(" + a[0] + ")";
    case T::tfrDescIndDecisao:
        return "GetDescIndDecisao(" + a[0] + ")";
    case T::tfrDescTipoProcesso:
        return "GetDescTipoProcesso(" + a[0] + ")";
    case T::tfrDescExtensaoDecisao:
        return "GetDescExtensaoDecisao(" + a[0] + ")";
    case T::tfrDescNivelProcesso:
        return "GetDescNivelProcesso(" + a[0] + ")";
    case T::tfrDescTipoCat:
        return "GetDescTipoCat(" + a[0] + ")";
    case T::tfrDescEmitente:
        return "GetDescEmitente(" + a[0] + ")";
    case T::tfrDescTipoAcidente:
        return "GetDescTipoAcidente(" + a[0] + ")";
    case T::tfrDescTipoArea:
        return "GetDescTipoArea(" + a[0] + ")";
    case T::tfrDescLocalAcid:
        return "GetDescLocalAcid(" + a[0] + ")";
    case T::tfrDescOrgaoResp:
        return "GetDescOrgaoResp(" + a[0] + ")";
    case T::tfrDescNaturezaOcupacao:
        return "GetDescNaturezaOcupacao(" + a[0] + ")";
    case T::tfrSiglaUF:
        return "GetSiglaUF(" + a[0] + ")";
    case T::tfrCodInstEnsino:
        return "GetCodInstEnsino(" + a[0] + ")";
    case T::tfrCodAgenteIntegrador:
        return "GetCodAgenteIntegrador(" + a[0] + ")";
    case T::tfrDescNatEstagio:
        return "GetDescNatEstagio(" + a[0] + ")";
    case T::tfrNomEmp:
        return "GetNomEmp(" + a[0] + ")";
    case T::tfrDescTipoEmitente:
        return "GetDescTipoEmitente(" + a[0] + ")";
    case T::tfrDescMotivoContrato:
        return "GetDescMotivoContrato(" + a[0] + ")";
    case T::tfrDescRegJorTrabalho:
        return "GetDescRegJorTrabalho(" + a[0] + ")";
    case T::tfrConvNacionalidade:
        return "GetConvNacionalidade(" + a[0] + ")";
    case T::tfrConvTipoConta:
        return "GetConvTipoConta(" + a[0] + ")";
    case T::tfrConvLocalAcid:
        return "GetConvLocalAcid(" + a[0] + ")";
    case T::tfrDescDoenca:
        return "GetDescDoenca(" + a[0] + ")";
    case T::tfrDescAgenteCausador:
        return "GetDescAgenteCausador(" + a[0] + ")";
    case T::tfrDescParteCorpo:
        return "GetDescParteCorpo(" + a[0] + ")";
    case T::tfrCodPais:
        return "GetCodPais(" + a[0] + ")";
    case T::tfrConvExtSentenca:
        return "GetConvExtSentenca(" + a[0] + ")";
    case T::tfrCodMotivoAumento:
        return "GetCodMotivoAumento(" + a[0] + ")";
    case T::tfrDescSitAfastamento:
        return "GetDescSitAfastamento(" + a[0] + ")";
    case T::tfrConvProporcAd13:
        return "GetConvProporcAd13(" + a[0] + ")";
    case T::tfrCodTipoASO:
        return "GetCodTipoASO(" + a[0] + ")";
    case T::tfrDescTipoASO:
        return "GetDescTipoASO(" + a[0] + ")";
    case T::tfrDescResultadoASO:
        return "GetDescResultadoASO(" + a[0] + ")";
    case T::tfrTipoHistAlocacao:
        return "GetTipoHistAlocacao(" + a[0] + ")";
    case T::tfrPlanoCC:
        return "GetPlanoCC(" + a[0] + ")";
    case T::tfrCodPlanoQH:
        return "GetCodPlanoQH(" + a[0] + ")";
    case T::tfrDescricaoLonga:
        return "GetDescricaoLonga(" + a[0] + ")";
    case T::tfrTituloEleitor:
        return "GetTituloEleitor(" + a[0] + ")";
    case T::tfrPlanoSaudeEmpresa:
        return "GetPlanoSaudeEmpresa(" + a[0] + ")";
    case T::tfrDescPlanoCC:
        return "GetDescPlanoCC(" + a[0] + ")";
    case T::tfrDescTipoHistAloc:
        return "GetDescTipoHistAloc(" + a[0] + ")";
    case T::tfrDescTipoAumento:
        return "GetDescTipoAumento(" + a[0] + ")";
    case T::tfrDescTipoDependente:
        return "GetDescTipoDependente(" + a[0] + ")";
    case T::tfrOcorrenciaFGTS:
        return "GetOcorrenciaFGTS(" + a[0] + ")";
    case T::tfrStatusQC:
        return "GetStatusQC(" + a[0] + ")";
    case T::tfrTipoFalta:
        return "GetTipoFalta(" + a[0] + ")";
    case T::tfrPercAdiantamento:
        return "GetPercAdiantamento(" + a[0] + ")";
    case T::tfrPercRAT:
        return "GetPercRAT(" + a[0] + ")";
    case T::tfrBanco_ModoPgto:
        return "GetBanco_ModoPgto(" + a[0] + ")";
    case T::tfrCondicaoIngressoPais:
        return "GetCondicaoIngressoPais(" + a[0] + ")";
    case T::tfrRegimePrevidenciario:
        return "GetRegimePrevidenciario(" + a[0] + ")";
    case T::tfrDescricaoLongaSemQuebra:
        return "GetDescricaoLongaSemQuebra(" + a[0] + ")";
    case T::tfrDataCol:
        return "GetDataCol(" + a[0] + ")";
    case T::tfrPercentualComissao:
        return "GetPercentualComissao(" + a[0] + ")";
    case T::tfrTipoExameCaged:
        return "GetTipoExameCaged(" + a[0] + ")";
    case T::tfrCodigoCID:
        return "GetCodigoCID(" + a[0] + ")";
    case T::tfrConvOrgaoClasse:
        return "GetConvOrgaoClasse(" + a[0] + ")";
    case T::tfrDescOrgaoClasse:
        return "GetDescOrgaoClasse(" + a[0] + ")";
    case T::tfrDependenteConvMed:
        return "GetDependenteConvMed(" + a[0] + ")";
    case T::tfrDependenteSalFam:
        return "GetDependenteSalFam(" + a[0] + ")";
    case T::tfrDependenteDepIR:
        return "GetDependenteDepIR(" + a[0] + ")";
    case T::tfrCodClasseContribuinte:
        return "GetCodClasseContribuinte(" + a[0] + ")";
    case T::tfrVincEmpCol:
        return "GetVincEmpCol(" + a[0] + ")";
    case T::tfrFaltasNotif:
        return "GetFaltasNotif(" + a[0] + ")";
    case T::tfrTipoDescontoFalta:
        return "GetTipoDescontoFalta(" + a[0] + ")";
    case T::tfrTipoDsrFalta:
        return "GetTipoDsrFalta(" + a[0] + ")";
    case T::tfrCotaDeficiencia:
        return "GetCotaDeficiencia(" + a[0] + ")";
    case T::tfrDescLocalTrabalho:
        return "GetDescLocalTrabalho(" + a[0] + ")";
    case T::tfrCodSitGerAcidTrab:
        return "GetCodSitGerAcidTrab(" + a[0] + ")";
    case T::tfrDescValorBooleanoCAT:
        return "GetDescValorBooleanoCAT(" + a[0] + ")";
    case T::tfrHoraVazia:
        return "GetHoraVazia(" + a[0] + ")";
    case T::tfrMotivoAceiteIntermitente:
        return "GetMotivoAceiteIntermitente(" + a[0] + ")";
    case T::tfrTempoResidenciaPais:
        return "GetTempoResidenciaPais(" + a[0] + ")";
    case T::tfrTipoJornada:
        return "GetTipoJornada(" + a[0] + ")";
    case T::tfrCampoTabela:
        return "GetCampoTabela(" + a[0] + ")";
    case T::tfrStrToInt:
        return "StrToInt(" + a[0] + ")";
    case T::tfrConvCatAutonomoEProlaborista:
        return "ConvCatAutonomoEProlaborista(" + a[0] + ")";
    case T::tfrDateToRefInt:
        return "DateToRefInt(" + a[0] + ")";
    case T::tfrInverteRef:
        return "InverteRef(" + a[0] + ")";
    case T::tfrDescTipoColaborador:
        return "GetTipoColaborador(" + a[0] + ")";
    case T::tfrDescIncidenciaBase:
        return "GetIncidenciaBase(" + a[0] + ")";
    case T::tfrValidaCodTipoProcesso:
        return "ValidaCodTipoProcesso(" + a[0] + ")";
    case T::tfrCodContratoIntermitentevZubra:
        return "GetCodContratoIntermitentevZubra (" + a[0] + ")";
    case T::tfrCodLocalTrabIntermitente:
        return "GetCodLocalTrabIntermitente (" + a[0] + ")";
    case T::tfrGetFotoColaborador:
        return "GetFotoColaborador(" + a[0] + ")";
    case T::tfrDescTipoCC:
        return "GetDescTPCC(" + a[0] + ")";
    case T::tfrValorString:
        return "GetValorStringParametro(" + a[0] + ")";
    case T::tfrDescricaoTipoExameCaged:
        return "GetDescTipoExameCaged(" + a[0] + ")";
    case T::tfrValorMaisUm:
        return "GetValorMaisUm (" + a[0] + ")";
    case T::tfrCodEPI:
        return "GetCodEPI (" + a[0] + ")";
    case T::tfrCondicaoIngressoEstrangeiro:
        return "GetCondIngressoEstrangeiro(" + a[0] + ")";
    case T::tfrGetContrColAdmPre:
        return "GetContrColAdmPre(" + a[0] + ")";
    case T::tfrDescCabelosCol:
        return (std::string("GetDescCabelosCol(ConverteCamposComboBox(") + "'" + cConvValoresCombos[1] + "'" + ", " +
                a[0] + "))");
    case T::tfrDescOlhosCol:
        return (std::string("GetDescOlhosCol(ConverteCamposComboBox(") + "'" + cConvValoresCombos[4] + "'" + ", " +
                a[0] + "))");
    case T::tfrDescDeficienciaCol:
        return (std::string("GetDescDeficienciaCol(ConverteCamposComboBox(") + "'" + cConvValoresCombos[6] + "'" +
                ", " + a[0] + "))");
    case T::tfrDescGrauParentesco:
        return (std::string("GetDescGrauParentesco(ConverteCamposComboBox(") + "'" + cConvValoresCombos[5] + "'" +
                ", " + a[0] + "))");
    case T::tfrDescNivelEstagio:
        return (std::string("GetDescNivelEstagio(ConverteCamposComboBox(") + "'" + cConvValoresCombos[9] + "'" + ", " +
                a[0] + "))");
    case T::tfrConvCabelosCol:
        return (std::string("ConverteCamposComboBox(") + cConvValoresCombos[1] + ", " + a[0] + ")");
    case T::tfrConvOlhosCol:
        return (std::string("ConverteCamposComboBox(") + cConvValoresCombos[4] + ", " + a[0] + ")");
    case T::tfrConvGrauParentesco:
        return (std::string("ConverteCamposComboBox(") + cConvValoresCombos[5] + ", " + a[0] + ")");
    case T::tfrConvDeficienciaCol:
        return (std::string("ConverteCamposComboBox(") + cConvValoresCombos[6] + ", " + a[0] + ")");
    case T::tfrDescCategoriaCon:
        return (std::string("GetDescCategoriaCol(ConvCatAutonomoEProlaborista(") + a[0] + "))");
    case T::tfrCodFuncao:
        return (std::string("GetCodFuncao(") + a[0] + ", " + a[1] + ")");
    case T::tfrDescFuncao:
        return (std::string("GetDescFuncao(") + a[0] + ", " + a[1] + ")");
    case T::tfrQdeDiasPeriodo:
        return (std::string("GetQdeDiasPeriodo(") + a[0] + ", " + a[1] + ")");
    case T::tfrNomMedico:
        return (std::string("GetNomMed(") + a[0] + ", " + a[1] + ")");
    case T::tfrCodMedico:
        return (std::string("GetCodMedico(") + a[0] + ", " + a[1] + ")");
    case T::tfrCodMedEquivZubra:
        return (std::string("GetCodMedEquivZubra(") + a[0] + ", " + a[1] + ")");
    case T::tfrCodAgenteEstagioEquivZubra:
        return (std::string("GetCodAgenteEstagioEquivZubra(") + a[0] + ", " + a[1] + ")");
    case T::tfrCodInstEnsinoEquivZubra:
        return (std::string("GetCodInstEnsinoEquivZubra(") + a[0] + ", " + a[1] + ")");
    case T::tfrDescInstEnsino:
        return (std::string("GetDescInstEnsino(GetCodInstEnsinoEquivZubra(") + a[0] + ", " + a[1] + "))");
    case T::tfrDescAgenteIntegracao:
        return (std::string("GetDescAgenteIntegracao(GetCodAgenteEstagioEquivZubra(") + a[0] + ", " + a[1] + "))");
    case T::tfrDescCentroCusto:
        return (std::string("GetDescCentroCusto(") + a[0] + ", " + a[1] + ")");
    case T::tfrRefAbonoFerias:
        return (std::string("GetReferenciaAbonoFerias(") + a[0] + ", " + a[1] + ")");
    case T::tfrNomColIDCat:
        return (std::string("GetNomColIDCat(") + a[0] + ", " + a[1] + ")");
    case T::tfrCodMedicoPorId:
        return (std::string("GetCodMedicoPorId(") + a[0] + ", " + a[1] + ")");
    case T::tfrCodClasseGeral:
        return (std::string("GetCodClasseGeral(") + a[0] + ", " + a[1] + ")");
    case T::tfrDescClasseGeral:
        return (std::string("GetDescClasseGeral(") + a[0] + ", " + a[1] + ")");
    case T::tfrCodEPIEquivZubra:
        return (std::string("GetCodEPIEquivZubra(") + a[0] + ", " + a[1] + ")");
    case T::tfrNomColSemID:
        return (std::string("GetNomColSemID(") + a[0] + ", " + a[1] + ")");
    case T::tfrFimPrazo:
        return (std::string("GetFimPrazo(") + a[0] + ", " + a[1] + ", " + a[2] + ")");
    case T::tfrCodColEquivZubra:
        return (std::string("GetCodColEquivZubra(") + a[0] + ", " + a[1] + ", " + a[2] + ")");
    case T::tfrNovoCodLancCAT:
        return (std::string("NovoCodLancCAT(") + a[0] + ", " + a[1] + ", " + a[2] + ")");
    case T::tfrCodDepEquivZubra:
        return (std::string("GetCodDepEquivZubra(") + a[0] + ", " + a[1] + ", " + a[2] + ")");
    case T::tfrNomCol:
        return (std::string("GetNomCol(") + a[0] + ", " + a[1] + ", " + a[2] + ")");
    case T::tfrCodMandCIPA:
        return (std::string("GetCodMandCIPA(") + a[0] + ", " + a[1] + ", " + a[2] + ")");
    case T::tfrCodColEquivZubraAdmPre:
        return (std::string("GetCodColEquivZubraAdmPre(") + a[0] + ", " + a[1] + ", " + a[2] + ", " + a[3] + ", " +
                a[4] + ", " + a[5] + ", " + a[6] + ")");
    case T::tfrDiaHomologacao:
        return (std::string("GetDiaHomologacao(") + a[0] + "," + a[1] + ")");
    case T::tfrDescQuadroHorario:
        return (std::string("GetDescQuadroHorario(") + a[0] + "," + a[1] + ")");
    case T::tfrPercFGTS:
        return (std::string("GetPercFGTS(") + a[0] + "," + a[1] + ")");
    case T::tfrCoordenadorEstagio:
        return (std::string("GetCodigoSupervisorEstagio(") + a[0] + "," + a[1] + ")");
    case T::tfrRefCartaoPonto:
        return (std::string("GetRefCartaoPonto(") + a[0] + "," + a[1] + ")");
    case T::tfrTipoHorarioIntermitente:
        return (std::string("GetTipoHorarioIntermitente(") + a[0] + "," + a[1] + ")");
    case T::tfrTipoEscala:
        return (std::string("GetTipoEscala(") + a[0] + "," + a[1] + ")");
    case T::tfrSaldoFGTS:
        return (std::string("GetSaldoFGTS(") + a[0] + "," + a[1] + "," + a[2] + ")");
    case T::tfrNomColCat:
        return (std::string("GetNomCol(") + a[0] + "," + a[1] + "," + a[2] + ")");
    case T::tfrCidadeNasc:
        return (std::string("GetCidadeNasc(") + a[0] + "," + a[1] + "," + a[2] + ")");
    case T::tfrNomCidadeNasc:
        return (std::string("GetNomCidadeNasc(") + a[0] + "," + a[1] + "," + a[2] + ")");
    case T::tfrSiglaUFCidadeNasc:
        return (std::string("GetSiglaUFCidadeNasc(") + a[0] + "," + a[1] + "," + a[2] + ")");
    case T::tfrRefDataAdm:
        return (std::string("GetRefDataAdm(") + a[0] + "," + a[1] + "," + a[2] + ")");
    case T::tfrCodCartaoPonto:
        return (std::string("GetCodCartaoPonto(") + a[0] + "," + a[1] + "," + a[2] + ")");
    case T::tfrCodContTI:
        return (std::string("GetCodContTI(") + a[0] + "," + a[1] + "," + a[2] + ")");
    case T::tfrCodEToxic:
        return (std::string("GetCodEToxic(") + a[0] + "," + a[1] + "," + a[2] + ")");
    case T::tfrAtuSalBase:
        return (std::string("GetAtuSalBase(") + a[0] + "," + a[1] + "," + a[2] + ")");
    case T::tfrIndicativoNoturnoNovo:
        return (std::string("GetIndicativoNoturnoNovo(") + a[0] + "," + a[1] + "," + a[2] + ")");
    case T::tfrCodASO:
        return (std::string("GetCodAso (") + a[0] + "," + a[1] + "," + a[2] + ")");
    case T::tfrCodTreinamento:
        return (std::string("GetCodTreinamento (") + a[0] + "," + a[1] + "," + a[2] + ")");
    case T::tfrCodPPP:
        return (std::string("GetCodPPP (") + a[0] + "," + a[1] + "," + a[2] + ")");
    case T::tfrCodCAT:
        return (std::string("GetCodCAT (") + a[0] + "," + a[1] + "," + a[2] + ")");
    case T::tfrCodEstagiovZubra:
        return (std::string("GetCodEstagiovZubra(") + a[0] + "," + a[1] + "," + a[2] + "," + a[3] + ")");
    case T::tfrDescLocalTrabIntermitente:
        return (std::string("GetDescLocalTrabIntermitente (") + a[0] + "," + a[1] + "," + a[2] + "," + a[3] + ")");
    case T::tfrDataVaziaPlanilhaLanc:
        return (std::string("GetDataVaziaPlanilhaLanc(") + a[0] + "," + a[1] + "," + a[2] + "," + a[3] + ")");
    case T::tfrRefDataNascDep:
        return (std::string("GetRefDataNascDep(") + a[0] + "," + a[1] + "," + a[2] + "," + a[3] + ")");
    case T::tfrCodLancNotif:
        return (std::string("GetCodLancNotif(") + a[0] + "," + a[1] + "," + a[2] + "," + a[3] + ")");
    case T::tfrColCartaoPonto:
        return (std::string("GetColCartaoPonto(") + a[0] + "," + a[1] + "," + a[2] + "," + a[3] + ")");
    case T::tfrDataVaziaPlanilhaLancInter:
        return (std::string("GetDataVaziaPlanilhaLancInter(") + a[0] + "," + a[1] + "," + a[2] + "," + a[3] + ")");
    case T::tfrGetMatriculaAdmPre:
        return (std::string("GetMatriculaAdmPre(") + a[0] + "," + a[1] + "," + a[2] + "," + a[3] + "," + a[4] + "," +
                a[5] + "," + a[6] + ")");
    case T::tfrConverteDatasAlternadas:
        return (std::string("GetConverteDatasAlternadas(") + Aspas(a[0]) + "," + Aspas(a[1]) + ")");
    case T::tfrCampoTeste:
        return (std::string("GetCampoTeste(") + Aspas(a[0]) + ")");
    case T::tfrDescCorCol:
        return FJSONImportacaoColab ? (std::string("GetDescCorCol(") + a[0] + ")")
                                    : (std::string("GetDescCorCol(ConverteCamposComboBox(") + "'" +
                                       cConvValoresCombos[3] + "'" + ", " + a[0] + "))");
    case T::tfrDescTipoSanguineo:
        return FJSONImportacaoColab ? (std::string("GetDescTipoSanguineo(") + a[0] + ")")
                                    : (std::string("GetDescTipoSanguineo(ConverteCamposComboBox(") + "'" +
                                       cConvValoresCombos[0] + "'" + ", " + a[0] + "))");
    case T::tfrDescEstadoCivil:
        return FJSONImportacaoColab ? (std::string("GetDescEstadoCivil(") + a[0] + ")")
                                    : (std::string("GetDescEstadoCivil(ConverteCamposComboBox(") + "'" +
                                       cConvValoresCombos[7] + "'" + ", " + a[0] + "))");
    case T::tfrCodClasseCol:
        return FJSONImportacaoColab ? (std::string("GetCodClasse(") + a[0] + ")")
                                    : (std::string("GetCodClasse(ConverteCamposComboBox(") + "'" +
                                       cConvValoresCombos[2] + "'" + ", " + a[0] + "))");
    case T::tfrDescClasseCol:
        return FJSONImportacaoColab ? (std::string("GetDescClasse_JSONColab(") + a[0] + ")")
                                    : (std::string("GetDescClasse(ConverteCamposComboBox(") + "'" +
                                       cConvValoresCombos[2] + "'" + ", " + a[0] + "))");
    case T::tfrCodClasseCon:
        return FJSONImportacaoColab ? (std::string("GetCodClasse(") + a[0] + ")")
                                    : (std::string("GetCodClasse(ConverteCamposComboBox(") + "'" +
                                       cConvValoresCombos[8] + "'" + ", " + a[0] + "))");
    case T::tfrDescClasseCon:
        return FJSONImportacaoColab ? (std::string("GetDescClasse_JSONColab(") + a[0] + ")")
                                    : (std::string("GetDescClasse(ConverteCamposComboBox(") + "'" +
                                       cConvValoresCombos[8] + "'" + ", " + a[0] + "))");
    case T::tfrConvTipoSanguineoCol:
        return FJSONImportacaoColab
                   ? (std::string("ConverteCamposJSONTolvo(") + a[0] + ")")
                   : (std::string("ConverteCamposComboBox(") + cConvValoresCombos[0] + ", " + a[0] + ")");
    case T::tfrConvClasseCol:
        return FJSONImportacaoColab
                   ? (std::string("ConverteCamposJSONTolvo(") + a[0] + ")")
                   : (std::string("ConverteCamposComboBox(") + cConvValoresCombos[2] + ", " + a[0] + ")");
    case T::tfrConvCorCol:
        return FJSONImportacaoColab
                   ? (std::string("ConverteCamposJSONTolvo(") + a[0] + ")")
                   : (std::string("ConverteCamposComboBox(") + cConvValoresCombos[3] + ", " + a[0] + ")");
    case T::tfrConvEstadoCivilCol:
        return FJSONImportacaoColab
                   ? (std::string("ConverteCamposJSONTolvo(") + a[0] + ")")
                   : (std::string("ConverteCamposComboBox(") + cConvValoresCombos[7] + ", " + a[0] + ")");
    case T::tfrConvClasseCon:
        return FJSONImportacaoColab
                   ? (std::string("ConverteCamposJSONTolvo(") + a[0] + ")")
                   : (std::string("ConverteCamposComboBox(") + cConvValoresCombos[8] + ", " + a[0] + ")");
    case T::tfrDescTipoAdmCol:
        return FJSONImportacaoColab ? (std::string("GetDescTipoAdmCol_JSONColab(") + a[0] + ")")
                                    : (std::string("GetDescTipoAdmCol(") + a[0] + ")");
    case T::tfrConvTipoAdmissao:
        return FJSONImportacaoColab ? (std::string("GetConvTipoAdmissao_JSONColab(") + a[0] + ")")
                                    : (std::string("GetConvTipoAdmissao(") + a[0] + ")");
    case T::tfrIndicativoNoturno:
        return FJSONImportacaoColab ? (std::string("GetIndicativoNoturno_JSONColab(") + a[0] + ")")
                                    : (std::string("GetIndicativoNoturno (") + a[0] + ")");
    case T::tfrConvNvlEstagio:
        return "";
    case T::tfrConvTipoAcid:
        return "";
    case T::tfrConvIncidencia:
        return "";
    case T::tfrDescEnderecoAcidente:
        return "";
    case T::tfrConvGrauInstrucao:
        return "";
    case T::tfrValor:
        return "";
    case T::tfrQdeDiasIndenizados:
        return "";
    case T::tfrDataProjecaoRescisao:
        return "";
    case T::tfrConvTipoDependencia:
        return "";
    case T::tfrMotContrato:
        return "";
    case T::tfrTextoTolvoToZubra:
        return "";
    case T::tfrEmail:
        return "";
    case T::tfrDataBase:
        return "";
    case T::tfrRefCadTerc:
        return "";
    case T::tfrApelidoTerc:
        return "";
    case T::tfrGetDataCadTerc:
        return "";
    }
    return "";
}
} // namespace

std::string TImportacaoZUBRA::GetFxCampo(TTipoFormulaZubra prTipoFormula, const std::string &prCampo1,
                                         const std::string &prCampo2, const std::string &prCampo3,
                                         const std::string &prCampo4, const std::string &prCampo5,
                                         const std::string &prCampo6, const std::string &prCampo7,
                                         bool prSinalCampo) const {
    std::array<std::string, 7> a{prCampo1, prCampo2, prCampo3, prCampo4, prCampo5, prCampo6, prCampo7};
    if (prSinalCampo)
        for (std::string &x : a)
            x = "QuotedStr(<" + x + ">)";
    // The blank closes every text; a kind without text leaves the blank alone: no formula.
    return TextoDoTipo(prTipoFormula, a, FJSONImportacaoColab) + " ";
}

std::string TImportacaoZUBRA::GetFxCampos(TTipoFormulaZubra prTipoFormula,
                                          std::initializer_list<const char *> prCampos) const {
    std::string c[7];
    int i = 0;
    for (const char *x : prCampos)
        c[i++] = x;
    return GetFxCampo(prTipoFormula, c[0], c[1], c[2], c[3], c[4], c[5], c[6], true);
}

} // namespace folha
