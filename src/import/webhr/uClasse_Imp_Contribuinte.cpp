#include "import/webhr/uClasse_Imp_Contribuinte.h"

#include "import/webhr/uCadastroContratoZubra.h"
#include "import/webhr/uImportacaoZUBRADBMGR.h"
#include "platform/StringUtils.h"
#include "platform/jovconn/uConexao.h"

#include <initializer_list>

namespace folha {

using zubra_contrato::Inteiro;

namespace {
//! Contributor codes start here, apart from the employees'.
constexpr int kPrimeiroCodigoContribuinte = 900000;
} // namespace

TClasse_Imp_Contribuinte::TClasse_Imp_Contribuinte(TComponent *prOwner, TListaClassesZubra *prLista,
                                                   TInconsistencias_JOV *prInconsistencias)
    : TImportacaoZUBRA(prOwner, prLista, prInconsistencias, false, false, "TClasse_Imp_Contribuinte") {}

void TClasse_Imp_Contribuinte::CarregaLayout() {
    LimpaLayout();
    using F = TTipoFormulaZubra;
    constexpr auto D = TTipoCampoZubra::ttcDefault, I = TTipoCampoZubra::ttcInteger, N = TTipoCampoZubra::ttcNumeric,
                   S = TTipoCampoZubra::ttcString, Dt = TTipoCampoZubra::ttcDate;
    const auto Fx = [this](F tipo, std::initializer_list<const char *> a) { return GetFxCampos(tipo, a); };
    const auto L = [this](const char *campo, TTipoCampoZubra t, int q, int d, bool fk, const std::string &f) {
        AddCampo(campo, t, q, d, true, f, fk);
    };
    const auto A = [this](const char *campo, TTipoCampoZubra t, int q, int d, bool fk, const std::string &f) {
        AddCampo(campo, t, q, d, false, f, fk);
    };
    (void)N;
    L("", D, 0, 0, false, "");          // 0
    L("BDCODEMP", D, 0, 0, false, "");  // 1
    L("BDIDZUBRA", D, 0, 0, false, ""); // 2
    L("BDCODCOL", I, 0, 0, false,
      Fx(F::tfrCodColEquivZubraAdmPre, {"BDCODEMP", "BDIDZUBRA", "BDCODCOL", "BDADMPRELIDZUBRA"}));           // 3
    L("BDNOMCOL", S, 70, 0, false, "");                                                                       // 4
    L("BDLOGRCOL", S, 15, 0, false, Fx(F::tfrDescLogradouro, {"BDLOGRCOL"}));                                 // 5
    L("BDENDCOL", S, 60, 0, false, Fx(F::tfrDescricaoLongaSemQuebra, {"BDENDCOL"}));                          // 6
    L("BDNUMCOL", S, 11, 0, false, "");                                                                       // 7
    L("BDCOMPLCOL", S, 60, 0, false, Fx(F::tfrDescricaoLongaSemQuebra, {"BDCOMPLCOL"}));                      // 8
    L("BDCEPCOL", S, 9, 0, false, "");                                                                        // 9
    L("BDBAICOL", S, 50, 0, false, Fx(F::tfrDescricaoLongaSemQuebra, {"BDBAICOL"}));                          // 10
    L("BDCODCID", I, 0, 0, true, Fx(F::tfrCodCidIBGE, {"BDCODCID"}));                                         // 11
    L("BDDDDCELCOL", I, 0, 0, false, "");                                                                     // 12
    L("BDCELCOL", S, 15, 0, false, "");                                                                       // 13
    L("BDDDDCOL", I, 0, 0, false, "");                                                                        // 14
    L("BDFONECOL", S, 15, 0, false, "");                                                                      // 15
    L("BDEMAILCOL", S, 75, 0, false, Fx(F::tfrDescricaoLongaSemQuebra, {"BDEMAILCOL"}));                      // 16
    L("BDSEXOCOL", I, 0, 0, false, "");                                                                       // 17
    L("BDDATANASCCOL", Dt, 0, 0, false, Fx(F::tfrDataVazia, {"BDDATANASCCOL"}));                              // 18
    L("BDCODCIDNASCAUX", I, 0, 0, false, Fx(F::tfrCodCidIBGE, {"BDCODCIDNASCAUX"}));                          // 19
    L("BDCODPAIS", I, 0, 0, true, Fx(F::tfrCodPais, {"BDCODPAIS"}));                                          // 20
    L("BDNOMMAECOL", S, 70, 0, false, "");                                                                    // 21
    L("BDGRAUINSTCOL", I, 0, 0, false, "<BDGRAUINSTCOL> - 1");                                                // 22
    L("BDESTCIVCOL", I, 0, 0, false, Fx(F::tfrConvEstadoCivilCol, {"BDESTCIVCOL"}));                          // 23
    L("BDDATAADMCOL", Dt, 0, 0, false, Fx(F::tfrDataVazia, {"BDDATAADMCOL"}));                                // 24
    L("BDDATABAIXACOL", Dt, 0, 0, false, Fx(F::tfrDataVazia, {"BDDATABAIXACOL"}));                            // 25
    L("BDRGCOL", S, 13, 0, false, "");                                                                        // 26
    L("BDORGEMIRGCOL", S, 8, 0, false, "");                                                                   // 27
    L("BDDATAEMIRGCOL", Dt, 0, 0, false, Fx(F::tfrDataVazia, {"BDDATAEMIRGCOL"}));                            // 28
    L("BDCODUFRG", I, 0, 0, true, Fx(F::tfrCodUFPelaSigla, {"BDCODUFRG"}));                                   // 29
    L("BDCPFCOL", S, 14, 0, false, "");                                                                       // 30
    L("BDTITELEICOL", S, 13, 0, false, Fx(F::tfrTituloEleitor, {"BDTITELEICOL"}));                            // 31
    L("BDZONAELEICOL", I, 0, 0, false, "");                                                                   // 32
    L("BDSECAOELEICOL", I, 0, 0, false, "");                                                                  // 33
    L("BDRESERVISTACOL", S, 5, 0, false, "");                                                                 // 34
    L("BDPISCOL", S, 14, 0, false, "");                                                                       // 35
    L("BDSALINICOL", N, 15, 2, false, "");                                                                    // 36
    L("BDCODTFUC", I, 0, 0, true, "");                                                                        // 37
    L("BDCODCLA", I, 0, 0, true, Fx(F::tfrCodClasseContribuinte, {"BDCODCLA"}));                              // 38
    L("BDNOMPAICOL", S, 70, 0, false, "");                                                                    // 39
    L("BDCNHCOL", S, 11, 0, false, "");                                                                       // 40
    L("BDCATCNHCOL", S, 2, 0, false, "");                                                                     // 41
    L("BDVENCCNHCOL", Dt, 0, 0, false, Fx(F::tfrDataVazia, {"BDVENCCNHCOL"}));                                // 42
    L("BDDATAEMICNH", Dt, 0, 0, false, Fx(F::tfrDataVazia, {"BDDATAEMICNH"}));                                // 43
    L("BDNUMRICCOL", S, 14, 0, false, "");                                                                    // 44
    L("BDORGAORICCOL", S, 20, 0, false, "");                                                                  // 45
    L("BDDATAEMIRICCOL", Dt, 0, 0, false, Fx(F::tfrDataVazia, {"BDDATAEMIRICCOL"}));                          // 46
    L("BDNUMOCCOL", S, 14, 0, false, "");                                                                     // 47
    L("BDORGAOOCCOL", S, 20, 0, false, "");                                                                   // 48
    L("BDDATAEMIOCCOL", Dt, 0, 0, false, Fx(F::tfrDataVazia, {"BDDATAEMIOCCOL"}));                            // 49
    L("BDNUMRNECOL", S, 14, 0, false, "");                                                                    // 50
    L("BDORGAORNECOL", S, 20, 0, false, "");                                                                  // 51
    L("BDDATAEMIRNECOL", Dt, 0, 0, false, Fx(F::tfrDataVazia, {"BDDATAEMIRNECOL"}));                          // 52
    L("BDCODPAISRES", I, 0, 0, true, Fx(F::tfrCodPais, {"BDCODPAISRES"}));                                    // 53
    L("BDLOGRESTRCOL", S, 80, 0, false, "");                                                                  // 54
    L("BDNUMESTRCOL", S, 10, 0, false, "");                                                                   // 55
    L("BDBAIESTRCOL", S, 30, 0, false, "");                                                                   // 56
    L("BDNOMCIDESTRCOL", S, 30, 0, false, "");                                                                // 57
    L("BDCODPOSTESTRCOL", S, 10, 0, false, "");                                                               // 58
    L("BDCASADOBR", S, 5, 0, false, Fx(F::tfrDescValorBooleano, {"BDCASADOBR"}));                             // 59
    L("BDFILHOSBR", S, 5, 0, false, Fx(F::tfrDescValorBooleano, {"BDFILHOSBR"}));                             // 60
    L("BDDATACHEBRASILCOL", Dt, 0, 0, false, Fx(F::tfrDataVazia, {"BDDATACHEBRASILCOL"}));                    // 61
    L("BDOBSDEFFISCOL", S, 300, 0, false, Fx(F::tfrDescricaoLongaSemQuebra, {"BDOBSDEFFISCOL"}));             // 62
    L("BDOBSCOL", S, 5000, 0, false, Fx(F::tfrDescricaoLonga, {"BDOBSCOL"}));                                 // 63
    L("BDCODCIDNASC", I, 0, 0, true, Fx(F::tfrCidadeNasc, {"BDCODCIDNASC", "BDCODCIDNASCAUX", "BDCODPAIS"})); // 64
    L("BDCOMPLESTRCOL", S, 30, 0, false, "");                                                                 // 65
    L("BDDATAVALOCCOL", Dt, 0, 0, false, Fx(F::tfrDataVazia, {"BDDATAVALOCCOL"}));                            // 66
    L("BDCODPAISNAS", I, 0, 0, true, Fx(F::tfrCodPais, {"BDCODPAISNAS"}));                                    // 67
    L("BDNOMCONJCOL", S, 70, 0, false, "");                                                                   // 68
    L("BDDATANASCCONJCOL", Dt, 0, 0, false, Fx(F::tfrDataVazia, {"BDDATANASCCONJCOL"}));                      // 69
    L("BDCODCIDNASCCONJ", I, 0, 0, true, Fx(F::tfrCodCidIBGE, {"BDCODCIDNASCCONJ"}));                         // 70
    L("BDCORCOL", I, 0, 0, false, Fx(F::tfrConvCorCol, {"BDCORCOL"}));                                        // 71
    L("BDCTPSCOL", S, 11, 0, false, "");                                                                      // 72
    L("BDSERIECTPSCOL", S, 11, 0, false, "");                                                                 // 73
    L("BDDSERIECTPSCOL", S, 1, 0, false, "");                                                                 // 74
    L("BDDATAEMICTPSCOL", Dt, 0, 0, false, Fx(F::tfrDataVazia, {"BDDATAEMICTPSCOL"}));                        // 75
    L("BDCODUF", I, 0, 0, true, Fx(F::tfrCodUFPelaSigla, {"BDCODUF"}));                                       // 76
    L("", D, 0, 0, false, "");                                                                                // 77
    L("BDCPFZUBRA", S, 50, 0, false, "");                                                                     // 78
    L("BDRGZUBRA", S, 50, 0, false, "");                                                                      // 79
    L("BDTITZUBRA", S, 50, 0, false, "");                                                                     // 80
    L("BDPISZUBRA", S, 50, 0, false, "");                                                                     // 81
    L("BDCTPSZUBRA", S, 50, 0, false, "");                                                                    // 82
    L("BDCNHZUBRA", S, 50, 0, false, "");                                                                     // 83
    L("BDDATACADCOL", Dt, 0, 0, false, Fx(F::tfrDataVazia, {"BDDATACADCOL"}));                                // 84
    L("BDVALORPREVPRIVNCOL", N, 15, 6, false, "");                                                            // 85
    L("BDVALORPREVPRIV13COL", N, 15, 6, false, "");                                                           // 86
    L("BDCATEGORIACOL", I, 0, 0, true, "");                                                                   // 87
    L("BDOCORRENCIACOL", I, 0, 0, true, Fx(F::tfrOcorrenciaFGTS, {"BDOCORRENCIACOL"}));                       // 88
    L("BDCTAFGTSCOL", S, 11, 0, false, "");                                                                   // 89
    L("BDFOTOZUBRA", S, 50, 0, false, "");                                                                    // 90
    L("BDCATEGORIAESOCIAL", I, 0, 0, true, "");                                                               // 91
    L("BDNMSOCIAL", S, 70, 0, false, "");                                                                     // 92
    L("BDREGPREV", I, 0, 0, false, Fx(F::tfrRegimePrevidenciario, {"BDREGPREV"}));                            // 93
    L("BDREGJORTRAB", I, 0, 0, true, "<BDREGJORTRAB> - 1");                                                   // 94
    L("BDCODQH", I, 0, 0, true, "");                                                                          // 95
    L("BDFORMAPAGTOCOL", I, 0, 0, false, "");                                                                 // 96
    L("BDCODBAN", I, 0, 0, true, "");                                                                         // 97
    L("BDCODAG", I, 0, 0, true, "");                                                                          // 98
    L("BDCTADEPCOL", S, 15, 0, false, "");                                                                    // 99
    L("BDDIGCTADEPCOL", S, 2, 0, false, "");                                                                  // 100
    L("BDTIPOCTACOL", I, 0, 0, false, Fx(F::tfrConvTipoConta, {"BDTIPOCTACOL"}));                             // 101
    L("BDMODOPAGTOCOL", I, 0, 0, false, Fx(F::tfrBanco_ModoPgto, {"BDMODOPAGTOCOL"}));                        // 102
    L("BDSTATUSQC", I, 0, 0, false, Fx(F::tfrStatusQC, {"BDSTATUSQC"}));                                      // 103
    L("BDDTPRIMCNH", Dt, 0, 0, false, Fx(F::tfrDataVazia, {"BDDTPRIMCNH"}));                                  // 104
    L("BDDATAADICCOL", Dt, 0, 0, false, Fx(F::tfrDataVazia, {"BDDATAADICCOL"}));                              // 105
    L("BDCOTADEF", S, 5, 0, false, Fx(F::tfrDescValorBooleano, {"BDCOTADEF"}));                               // 106
    L("BDDEFFIS", S, 5, 0, false, Fx(F::tfrDescValorBooleano, {"BDDEFFIS"}));                                 // 107
    L("BDDEFMEN", S, 5, 0, false, Fx(F::tfrDescValorBooleano, {"BDDEFMEN"}));                                 // 108
    L("BDDEFAUD", S, 5, 0, false, Fx(F::tfrDescValorBooleano, {"BDDEFAUD"}));                                 // 109
    L("BDDEFVIS", S, 5, 0, false, Fx(F::tfrDescValorBooleano, {"BDDEFVIS"}));                                 // 110
    L("BDDEFINT", S, 5, 0, false, Fx(F::tfrDescValorBooleano, {"BDDEFINT"}));                                 // 111
    L("BDREAB", S, 5, 0, false, Fx(F::tfrDescValorBooleano, {"BDREAB"}));                                     // 112
    L("BDDEFCOL", S, 5, 0, false, Fx(F::tfrDescValorBooleano, {"BDDEFCOL"}));                                 // 113
    L("BDTIPOSANGUECOL", I, 0, 0, false, Fx(F::tfrConvTipoSanguineoCol, {"BDTIPOSANGUECOL"}));                // 114
    L("BDCABELOSCOL", I, 0, 0, false, Fx(F::tfrConvCabelosCol, {"BDCABELOSCOL"}));                            // 115
    L("BDOLHOSCOL", I, 0, 0, false, Fx(F::tfrConvOlhosCol, {"BDOLHOSCOL"}));                                  // 116
    L("BDALTURACOL", N, 15, 6, false, "");                                                                    // 117
    L("BDPESOCOL", N, 15, 6, false, "");                                                                      // 118
    L("BDSINAISCOL", S, 5, 0, false, Fx(F::tfrDescValorBooleano, {"BDSINAISCOL"}));                           // 119
    L("BDDATAEMIPISCOL", Dt, 0, 0, false, Fx(F::tfrDataVazia, {"BDDATAEMIPISCOL"}));                          // 120
    L("BDCODCLE", I, 0, 0, true, Fx(F::tfrCondicaoIngressoPais, {"BDCODCLE"}));                               // 121
    L("BDCONDICAOINGRESSO", I, 0, 0, true, Fx(F::tfrCondicaoIngressoEstrangeiro, {"BDCONDICAOINGRESSO"}));    // 122
    L("BDTEMPORESIDENCIA", I, 0, 0, true, Fx(F::tfrTempoResidenciaPais, {"BDTEMPORESIDENCIA"}));              // 123
    L("BDUFCNH", I, 0, 0, true, Fx(F::tfrCodUFPelaSigla, {"BDUFCNH"}));                                       // 124
    L("BDADMPRELIDZUBRA", I, 0, 0, false, "");                                                                // 125
    L("BDADMCOMPLETA", S, 5, 0, false, Fx(F::tfrDescValorBooleano, {"BDADMCOMPLETA"}));                       // 126
    A("BDTIPOIMPORTACAO", I, 0, 0, false, "XXXXXXXXXX");
    A("BDLINHA", S, 32000, 0, false, "XXXXXXXXXX");
    A("BDCODARQEXP", I, 0, 0, false, "XXXXXXXXXX");
    A("BDCODARQ", I, 0, 0, false, "BDCODARQ_TEMP");
    A("BDCODREG", I, 0, 0, false, "BDCODREG_TEMP");
    A("BDCONTRCOL", I, 0, 0, false, "1");
    A("BDREFCOL", I, 0, 0, true, Fx(F::tfrRefDataAdm, {"BDCODEMP", "BDCODCOL", "BDDATAADMCOL"}));
    A("BDAUTOBDCODCOL", S, 1000, 0, false, "");
    A("BDVALUEBDCODCOL", I, 0, 0, false, "");
    A("BDFORMAPAGTOCOL", I, 0, 0, false, "0");
    A("BDDESCFORMAPAGTOCOL", S, 10, 0, false, GetFxCampo(F::tfrDescFormaPagtoCol, "0", "", "", "", "", "", "", false));
    A("BDCODTIPO", I, 0, 0, false, "253");
    A("BDNOMEMP", S, 100, 0, false, Fx(F::tfrNomEmp, {"BDCODEMP"}));
    A("BDORDEMIMP", I, 0, 0, false, "");
    A("BDNOMCID", S, 25, 0, false, Fx(F::tfrNomCidade, {"BDCODCID"}));
    A("BDDESCSEXOCOL", S, 10, 0, false, Fx(F::tfrDescSexoCol, {"BDSEXOCOL"}));
    A("BDNOMCIDNASC", S, 25, 0, false, Fx(F::tfrNomCidadeNasc, {"BDCODCIDNASC", "BDCODCIDNASCAUX", "BDCODPAIS"}));
    A("BDSIGLANASC", S, 2, 0, false, Fx(F::tfrSiglaUFCidadeNasc, {"BDCODCIDNASC", "BDCODCIDNASCAUX", "BDCODPAIS"}));
    A("BDDESCPAIS", S, 60, 0, false, Fx(F::tfrDescPais, {"BDCODPAIS"}));
    A("BDNATURALIDADE", S, 30, 0, false, Fx(F::tfrDescNacionalidade, {"BDCODPAIS"}));
    A("BDDESCGRAUINSTCOL", S, 136, 0, false, Fx(F::tfrDescGrauInstrucao, {"BDGRAUINSTCOL"}));
    A("BDDESCESTCIVCOL", S, 25, 0, false, Fx(F::tfrDescEstadoCivil, {"BDESTCIVCOL"}));
    A("BDSIGLAUFRG", S, 2, 0, false, Fx(F::tfrValorString, {"BDCODUFRG"}));
    A("BDDESCFUNCAO", S, 25, 0, false, Fx(F::tfrDescFuncao, {"BDCODEMP", "BDCODTFUC"}));
    A("BDDESCCLA", S, 30, 0, false, Fx(F::tfrDescClasseCon, {"BDCODCLA"}));
    A("BDDESCCATEGORIACOL", S, 80, 0, false, Fx(F::tfrDescCategoriaCon, {"BDCODCLA"}));
    A("BDDESCPAISRES", S, 60, 0, false, Fx(F::tfrDescPais, {"BDCODPAISRES"}));
    A("BDCODPLAFUC", I, 0, 0, true, Fx(F::tfrCodPlanoFuncao, {"BDCODEMP"}));
    A("BDDESCCORCOL", S, 15, 0, false, Fx(F::tfrDescCorCol, {"BDCORCOL"}));
    A("BDPERCFGTSCOL", N, 15, 6, false, Fx(F::tfrPercFGTS, {"BDCATEGORIACOL", "BDCATEGORIAESOCIAL"}));
    A("BDISJSON", S, 5, 0, false, "");
    A("BDISZUBRA", I, 0, 0, false, "1");
    A("BDDATACOL", Dt, 0, 0, false, Fx(F::tfrDataVazia, {"BDDATAADMCOL"}));
    A("BDSALBASECOL", N, 15, 2, false, Fx(F::tfrCampoTabela, {"BDSALINICOL"}));
    A("BDDATAEFEITO", Dt, 0, 0, false, Fx(F::tfrDataVazia, {"BDDATAADMCOL"}));
    A("BDDESCREGJORTRAB", S, 70, 0, false, Fx(F::tfrDescRegJorTrabalho, {"BDREGJORTRAB"}));
    // The contract's own columns, filled from the record's before the row is posted.
    A("BDSALCOL", TTipoCampoZubra::ttcNumeric, 18, 4, false, "");
    A("BDREFADMCOL", I, 0, 0, false, "");
}

void TClasse_Imp_Contribuinte::CriaDao() {
    FCodEmp = 0;
    FCodigoConNovo = 0;
    auto *principal = new TDAOImportacaoZubra(this, "TRH_COLCONMGR", "QRH_EMP_TCOLCON");
    FDaoPrincipal = principal;
    std::vector<TDAOImportacaoZubra *> alvos;
    const auto cria = [&](const char *classe, const char *tabela) {
        auto *d = new TDAOImportacaoZubra(this, classe, tabela);
        alvos.push_back(d);
        return d;
    };
    FRH_COLCON_DOCDBMGR = cria("TRH_COLCON_DOCMGR", "QRH_EMP_TCOLCON_DOC");
    FRH_COLCON_PARTIDADBMGR = cria("TRH_COLCON_PARTIDAMGR", "QRH_EMP_TCOLCON_PARTIDA");
    FRH_COL_HISTDBMGR = cria("TRH_COL_HISTMGR", "QRH_EMP_TCOL_HIST");
    FRH_COL_PARENTDBMGR = cria("TRH_COL_PARENTMGR", "QRH_EMP_TCOL_PARENT");
    FRH_COLCON_REFMGR = cria("TRH_COLCON_REFMGR", "QRH_EMP_TCOLCON_REF");
    FRH_COLCON_VINCDBMGR = cria("TRH_COLCON_VINCMGR", "QRH_EMP_TCOLCON_VINC");
    FRH_COL_DOCDBMGR = cria("TRH_COL_DOCMGR", "QRH_EMP_TCOL_DOC");
    FRH_CON_DOCDBMGR = cria("TRH_CON_DOCMGR", "QRH_EMP_TCON_DOC");
    FRHF_COLCON_CALCDBMGR = cria("TRHF_COLCON_CALCMGR", "VW_QRHF_EMP_TCOLCON_CALC");
    FRH_COL_FISMGR = cria("TRH_COL_FISMGR", "QRH_EMP_TCOL_FIS");
    FRH_COLCON_IMG = cria("TRH_COLCON_IMGMGR", "QRH_EMP_TCOLCON_IMG");
    FRHF_COLCON_FGTSGPSMGR = cria("TRHF_COLCON_FGTSGPSMGR", "QRHF_EMP_TCOLCON_FGTSGPS");
    FRH_COLCON_FISMGR = cria("TRH_COLCON_FISMGR", "QRH_EMP_TCOLCON_FIS");
    FRH_COLCON_CADMGR = cria("TRH_COLCON_CADMGR", "QRH_EMP_TCOLCON_CAD");
    FRH_COLCON_DOCREFMGR = cria("TRH_COLCON_DOCREFMGR", "QRH_EMP_TCOLCON_DOCREF");
    FRH_COLCON_DIAMGR = cria("TRH_COLCON_DIAMGR", "QRH_EMP_TCOLCON_DIA");
    FRH_COLCON_CALCDIAMGR = cria("TRH_COLCON_CALCDIAMGR", "QRH_EMP_TCOLCON_CALCDIA");
    FRH_COL_VINCDIAMGR = cria("TRH_COL_VINCDIAMGR", "QRH_EMP_TCOL_VINCDIA");
    FRHF_COL_HISTMGR = cria("TRHF_COL_HISTMGR", "QRHF_EMP_TCOL_HIST");
    SetTipoAgregacaoTreeView(principal, TTipoAgreg_TreeView::taExtended);
    for (TDAOImportacaoZubra *d : alvos)
        pConfiguraDAOFactory(d, "BDCODCOL");
    for (TDAOFactory *d : std::initializer_list<TDAOFactory *>{
             FRH_COLCON_DOCDBMGR, FRH_COLCON_PARTIDADBMGR, FRH_COL_HISTDBMGR, FRH_COL_PARENTDBMGR, FRH_COL_DOCDBMGR,
             FRH_CON_DOCDBMGR, FRHF_COL_HISTMGR, FRH_COLCON_REFMGR, FRH_COL_FISMGR, FRH_COLCON_IMG, FRH_COLCON_DIAMGR})
        AddAggregateDAO(principal, d);
    for (TDAOFactory *d :
         std::initializer_list<TDAOFactory *>{FRH_COLCON_VINCDBMGR, FRHF_COLCON_CALCDBMGR, FRHF_COLCON_FGTSGPSMGR,
                                              FRH_COLCON_FISMGR, FRH_COLCON_CADMGR, FRH_COLCON_DOCREFMGR})
        AddAggregateDAO(FRH_COLCON_REFMGR, d);
    AddAggregateDAO(FRH_COLCON_DIAMGR, FRH_COLCON_CALCDIAMGR);
    AddAggregateDAO(FRH_COLCON_DIAMGR, FRH_COL_VINCDIAMGR);
    SetDescricaoTreeViewImportacao("Cadastros de contribuintes");
    principal->SetListaCamposChaveIntegracao("BDCODEMP,BDCODCOL");
    FRH_COLCON_REFMGR->SetListaCamposChaveIntegracao("BDCODEMP,BDCODCOL,BDREFCOL");
    FRH_COLCON_DIAMGR->SetListaCamposChaveIntegracao("BDCODEMP,BDCODCOL,BDDATACOL");
    FDAOCod = TSQLMGR::CreateMgr(this);
    principal->OnGetAlteraValorCampoManualmente = [this](TDAOImportacaoZubra &d, const std::string &c, bool &usar) {
        return AlteraValorCampoNoCommit(d, c, usar);
    };
}

void TClasse_Imp_Contribuinte::InicializaImportacao() {
    TImportacaoZUBRA::InicializaImportacao();
    FCodEmp = 0;
    FCodigoConNovo = 0;
}

void TClasse_Imp_Contribuinte::SetCamposAuxiliaresDataSetPrincipal() {
    TImportacaoZUBRA::SetCamposAuxiliaresDataSetPrincipal();
    TDAOFactory &p = *FDaoPrincipal;
    p.FieldByName("BDORDEMIMP") = Variant(p.RecordCount() + 1);
    if (p.FindField("BDSALINICOL") >= 0)
        p.FieldByName("BDSALCOL") = p.FieldByName("BDSALINICOL").Value();
    p.FieldByName("BDREFADMCOL") = p.FieldByName("BDREFCOL").Value();
    if (Inteiro(p.FieldByName("BDCODCOL").Value()) != 0)
        return;
    p.FieldByName("BDCODCOL") = Variant(0);
    p.FieldByName("BDVALUEBDCODCOL") = Variant(0);
    p.FieldByName("BDAUTOBDCODCOL") =
        Variant(static_cast<TDAOImportacaoZubra &>(p).GetValueManualCampo("BDCODCOL", 0, nullptr));
}

bool TClasse_Imp_Contribuinte::AlteraCampoManualmente(const std::string &prCampoTabela, TDAOFactory *prDAOAgregado) {
    bool r = TImportacaoZUBRA::AlteraCampoManualmente(prCampoTabela, prDAOAgregado);
    if (prDAOAgregado == FRH_COLCON_CADMGR && prCampoTabela == "BDVALUEBDCODCOL")
        zubra_contrato::EnderecoEstrangeiro(*this, prDAOAgregado, false); // the complement is not copied
    if (prDAOAgregado == FRHF_COLCON_FGTSGPSMGR && zubra_contrato::CategoriaFgts(*this, prDAOAgregado, prCampoTabela))
        r = true;
    return r;
}

Variant TClasse_Imp_Contribuinte::AlteraValorCampoNoCommit(TDAOImportacaoZubra &prDao, const std::string &prCampo,
                                                           bool &prUsarValorRetornado) {
    Variant r = prDao.FieldByName(prCampo).Value();
    const int empresa = Inteiro(prDao.FieldByName("BDCODEMP").Value());
    if (empresa != FCodEmp) {
        FCodEmp = empresa;
        FCodigoConNovo = 0;
    }
    if (prCampo == "BDCODCOL") {
        const int arq = Inteiro(prDao.FieldByName("BDCODARQ").Value()),
                  reg = Inteiro(prDao.FieldByName("BDCODREG").Value());
        int codigo = Inteiro(r);
        if (codigo <= 0) {
            codigo =
                zubra_contrato::NovoCodigo(FDAOCod->Conexao(), empresa, 1, FCodigoConNovo, kPrimeiroCodigoContribuinte);
            prDao.Edit();
            prDao.FieldByName("BDCODCOL") = Variant(codigo);
            prDao.Post();
            r = Variant(codigo);
            prUsarValorRetornado = true;
        }
        zubra_contrato::pAtribuiParaAgregados(*this, &prDao, arq, reg, codigo);
        return r;
    }
    if (zubra_contrato::ValorDoContrato(prDao, prCampo, r))
        prUsarValorRetornado = true;
    return r;
}

nlohmann::ordered_json TClasse_Imp_Contribuinte::GetLinhasRevisao() const {
    nlohmann::ordered_json linhas = nlohmann::ordered_json::array();
    TDAOFactory &p = *FDaoPrincipal;
    const int posicao = p.GetRecNo();
    for (p.First(); !p.Eof(); p.Next()) {
        const TField adm = p.FieldByName("BDDATAADMCOL");
        linhas.push_back(
            {{"empresa", Inteiro(p.FieldByName("BDCODEMP").Value())},
             {"colaborador", Inteiro(p.FieldByName("BDCODCOL").Value())},
             {"novo", !p.FieldByName("BDAUTOBDCODCOL").IsNull() && !p.FieldByName("BDAUTOBDCODCOL").AsString().empty()},
             {"nome", p.FieldByName("BDNOMCOL").AsString()},
             {"cpf", p.FieldByName("BDCPFCOL").AsString()},
             {"admissao", adm.IsNull() ? std::string() : FormatDateTime("yyyy-mm-dd", adm.AsDateTime())},
             {"categoria_esocial", Inteiro(p.FieldByName("BDCATEGORIAESOCIAL").Value())}});
    }
    if (posicao > 0)
        p.SetRecNo(posicao);
    return linhas;
}

// The contributor class of record code 4.
namespace {
const bool registrada = RegistraClasseZubra<TClasse_Imp_Contribuinte>(4);
} // namespace

} // namespace folha
