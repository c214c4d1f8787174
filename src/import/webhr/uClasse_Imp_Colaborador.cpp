#include "import/webhr/uClasse_Imp_Colaborador.h"

#include "import/webhr/uCadastroContratoZubra.h"
#include "import/webhr/uCadastrosZubra.h"
#include "import/webhr/uImportacaoZUBRADBMGR.h"
#include "platform/Exceptions.h"
#include "platform/StringUtils.h"
#include "platform/jovconn/uConexao.h"

#include <initializer_list>
#include <optional>

namespace folha {

using zubra_contrato::Inteiro;
using zubra_contrato::TextoJSON;

namespace {

// The contract's own columns that the record fills under other names.
struct TColunaContrato {
    const char *Contrato;
    const char *Registro;
};
const TColunaContrato cColunasContrato[] = {
    {"BDSALCOL", "BDSALINICOL"}, {"BDHORASMESCOL", "BDHORASMENSAISCOL"}, {"BDHORASSEMCOL", "BDHORASSEMANAISCOL"}};

} // namespace

TClasse_Imp_Colaborador::TClasse_Imp_Colaborador(TComponent *prOwner, TListaClassesZubra *prLista,
                                                 TInconsistencias_JOV *prInconsistencias, bool prJSONColab,
                                                 bool prColBase, bool prAutomaticaArquivosCliente)
    : TImportacaoZUBRA(prOwner, prLista, prInconsistencias, prJSONColab, prColBase, "TClasse_Imp_Colaborador"),
      FAutomaticaArquivosCliente(prAutomaticaArquivosCliente) {}

TClasse_Imp_Colaborador::~TClasse_Imp_Colaborador() = default; // the sets are owned components

void TClasse_Imp_Colaborador::CarregaLayout() {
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
    const std::string CodTipo = FAutomaticaArquivosCliente ? "257" : "253";
    L("", D, 0, 0, false, "");          // 0
    L("BDCODEMP", D, 0, 0, false, "");  // 1
    L("BDIDZUBRA", D, 0, 0, false, ""); // 2
    L("BDCODCOL", I, 0, 0, false,
      Fx(F::tfrCodColEquivZubraAdmPre,
         {"BDCODEMP", "BDIDZUBRA", "BDCODCOL", "BDADMPRELIDZUBRA", "BDCPFCOL", "BDDATANASCCOL", "BDDATAADMCOL"})); // 3
    L("BDNOMCOL", S, 70, 0, false, "");                                                                            // 4
    L("BDLOGRCOL", S, 15, 0, false, Fx(F::tfrDescLogradouro, {"BDLOGRCOL"}));                                      // 5
    L("BDENDCOL", S, 60, 0, false, Fx(F::tfrDescricaoLongaSemQuebra, {"BDENDCOL"}));                               // 6
    L("BDNUMCOL", S, 11, 0, false, "");                                                                            // 7
    L("BDCOMPLCOL", S, 60, 0, false, Fx(F::tfrDescricaoLongaSemQuebra, {"BDCOMPLCOL"}));                           // 8
    L("BDBAICOL", S, 50, 0, false, Fx(F::tfrDescricaoLongaSemQuebra, {"BDBAICOL"}));                               // 9
    L("BDCEPCOL", S, 9, 0, false, "");                                                                             // 10
    L("BDCODCID", I, 0, 0, true, Fx(F::tfrCodCidIBGE, {"BDCODCID"}));                                              // 11
    L("BDDDDCELCOL", I, 0, 0, false, "");                                                                          // 12
    L("BDCELCOL", S, 15, 0, false, "");                                                                            // 13
    L("BDDDDCOL", I, 0, 0, false, "");                                                                             // 14
    L("BDFONECOL", S, 15, 0, false, "");                                                                           // 15
    L("BDEMAILCOL", S, 75, 0, false, Fx(F::tfrDescricaoLongaSemQuebra, {"BDEMAILCOL"}));                           // 16
    L("BDTIPOSANGUECOL", I, 0, 0, false, Fx(F::tfrConvTipoSanguineoCol, {"BDTIPOSANGUECOL"}));                     // 17
    L("BDCORCOL", I, 0, 0, false, Fx(F::tfrConvCorCol, {"BDCORCOL"}));                                             // 18
    L("BDCABELOSCOL", I, 0, 0, false, Fx(F::tfrConvCabelosCol, {"BDCABELOSCOL"}));                                 // 19
    L("BDOLHOSCOL", I, 0, 0, false, Fx(F::tfrConvOlhosCol, {"BDOLHOSCOL"}));                                       // 20
    L("BDSEXOCOL", I, 0, 0, false, "");                                                                            // 21
    L("BDALTURACOL", N, 15, 6, false, "");                                                                         // 22
    L("BDPESOCOL", N, 15, 6, false, "");                                                                           // 23
    L("BDSINAISCOL", S, 5, 0, false, Fx(F::tfrDescValorBooleano, {"BDSINAISCOL"}));                                // 24
    L("BDCODCIDNASCAUX", I, 0, 0, false, Fx(F::tfrCodCidIBGE, {"BDCODCIDNASCAUX"}));                               // 25
    L("BDCODPAIS", I, 0, 0, true, Fx(F::tfrCodPais, {"BDCODPAIS"}));                                               // 26
    L("BDDATACHEBRASILCOL", Dt, 0, 0, false, Fx(F::tfrDataVazia, {"BDDATACHEBRASILCOL"}));                         // 27
    L("BDDATANASCCOL", Dt, 0, 0, false, Fx(F::tfrDataVazia, {"BDDATANASCCOL"}));                                   // 28
    L("BDGRAUINSTCOL", I, 0, 0, false, "<BDGRAUINSTCOL> - 1");                                                     // 29
    L("BDESTCIVCOL", I, 0, 0, false, Fx(F::tfrConvEstadoCivilCol, {"BDESTCIVCOL"}));                               // 30
    L("BDDATAADMCOL", Dt, 0, 0, false, Fx(F::tfrDataVazia, {"BDDATAADMCOL"}));                                     // 31
    L("BDDATACADCOL", Dt, 0, 0, false, Fx(F::tfrDataVazia, {"BDDATACADCOL"}));                                     // 32
    L("BDRGCOL", S, 13, 0, false, "");                                                                             // 33
    L("BDORGEMIRGCOL", S, 8, 0, false, "");                                                                        // 34
    L("BDDATAEMIRGCOL", Dt, 0, 0, false, Fx(F::tfrDataVazia, {"BDDATAEMIRGCOL"}));                                 // 35
    L("BDCODUFRG", I, 0, 0, true, Fx(F::tfrCodUFPelaSigla, {"BDCODUFRG"}));                                        // 36
    L("BDCPFCOL", S, 14, 0, false, "");                                                                            // 37
    L("BDPISCOL", S, 14, 0, false, "");                                                                            // 38
    L("BDDATAEMIPISCOL", Dt, 0, 0, false, Fx(F::tfrDataVazia, {"BDDATAEMIPISCOL"}));                               // 39
    L("BDTITELEICOL", S, 13, 0, false, Fx(F::tfrTituloEleitor, {"BDTITELEICOL"}));                                 // 40
    L("BDZONAELEICOL", I, 0, 0, false, "");                                                                        // 41
    L("BDSECAOELEICOL", I, 0, 0, false, "");                                                                       // 42
    L("BDCTPSCOL", S, 11, 0, false, "");                                                                           // 43
    L("BDSERIECTPSCOL", S, 11, 0, false, "");                                                                      // 44
    L("BDDATAEMICTPSCOL", Dt, 0, 0, false, Fx(F::tfrDataVazia, {"BDDATAEMICTPSCOL"}));                             // 45
    L("BDCODUFCTPS", I, 0, 0, false, Fx(F::tfrCodUFPelaSigla, {"BDCODUFCTPS"}));                                   // 46
    L("BDCNHCOL", S, 11, 0, false, "");                                                                            // 47
    L("BDCATCNHCOL", S, 2, 0, false, "");                                                                          // 48
    L("BDVENCCNHCOL", Dt, 0, 0, false, Fx(F::tfrDataVazia, {"BDVENCCNHCOL"}));                                     // 49
    L("BDRESERVISTACOL", S, 16, 0, false, "");                                                                     // 50
    L("BDALVARACOL", S, 5, 0, false, Fx(F::tfrDescValorBooleano, {"BDALVARACOL"}));                                // 51
    L("BDNOMPAICOL", S, 70, 0, false, "");                                                                         // 52
    L("BDNOMMAECOL", S, 70, 0, false, "");                                                                         // 53
    L("BDNOMCONJCOL", S, 70, 0, false, "");                                                                        // 54
    L("BDCODCIDNASCCONJ", I, 0, 0, true, Fx(F::tfrCodCidIBGE, {"BDCODCIDNASCCONJ"}));                              // 55
    L("BDDATANASCCONJCOL", Dt, 0, 0, false, Fx(F::tfrDataVazia, {"BDDATANASCCONJCOL"}));                           // 56
    L("BDCODCLA", I, 0, 0, true, Fx(F::tfrCodClasseCol, {"BDCODCLA"}));                                            // 57
    L("BDCODTFUC", I, 0, 0, true, Fx(F::tfrCodFuncao, {"BDCODEMP", "BDCODTFUC"}));                                 // 58
    L("BDTIPOCOL", I, 0, 0, false, "");                                                                            // 59
    L("BDSALINICOL", N, 15, 6, false, "");                                                                         // 60
    L("BDHORASMENSAISCOL", N, 15, 6, false, "");                                                                   // 61
    L("BDHORASSEMANAISCOL", N, 15, 6, false, "");                                                                  // 62
    L("BDHORASDIARIASCOL", N, 15, 6, false, "");                                                                   // 63
    L("BDPERCINSALUBCOL", N, 15, 6, false, "");                                                                    // 64
    L("BDINCIDINSALUBCOL", I, 0, 0, false, Fx(F::tfrConvIncidencia, {"BDINCIDINSALUBCOL"}));                       // 65
    L("BDPERCPERCULCOL", N, 15, 6, false, "");                                                                     // 66
    L("BDINCIDPERICULCOL", I, 0, 0, false, Fx(F::tfrConvIncidencia, {"BDINCIDPERICULCOL"}));                       // 67
    L("BDPERCNOTURNOCOL", N, 15, 6, false, "");                                                                    // 68
    L("BDINCIDNOTURNOCOL", I, 0, 0, false, Fx(F::tfrConvIncidencia, {"BDINCIDNOTURNOCOL"}));                       // 69
    L("BDCALCVALREFCOL", S, 5, 0, false, Fx(F::tfrDescValorBooleano, {"BDCALCVALREFCOL"}));                        // 70
    L("BDDIASPRAZO1COL", I, 0, 0, false, "");                                                                      // 71
    L("BDDIASPRAZO2COL", I, 0, 0, false, "");                                                                      // 72
    L("BDOBSCOL", S, 5000, 0, false, Fx(F::tfrDescricaoLonga, {"BDOBSCOL"}));                                      // 73
    L("BDCODQH", I, 0, 0, true, "");                                                                               // 74
    L("BDDSERIECTPSCOL", S, 1, 0, false, "");                                                                      // 75
    L("BDTIPOADMCOL", I, 0, 0, false, Fx(F::tfrConvTipoAdmissao, {"BDTIPOADMCOL"}));                               // 76
    L("BDDESCCONTSINCOL", S, 5, 0, false, Fx(F::tfrDescValorBooleano, {"BDDESCCONTSINCOL"}));                      // 77
    L("", S, 10, 0, false, "");                                                                                    // 78
    L("", S, 10, 0, false, "");                                                                                    // 79
    L("BDCODBAN", I, 0, 0, true, "");                                                                              // 80
    L("BDCTADEPCOL", S, 15, 0, false, "");                                                                         // 81
    L("BDTIPOCTACOL", I, 0, 0, false, Fx(F::tfrConvTipoConta, {"BDTIPOCTACOL"}));                                  // 82
    L("BDADIANTAMENTO", S, 5, 0, false, "");                                                                       // 83
    L("BDREGIMEPARCIALCOL", S, 5, 0, false, Fx(F::tfrDescValorBooleano, {"BDREGIMEPARCIALCOL"}));                  // 84
    L("BDREGIMETRAB", I, 0, 0, false, "");                                                                         // 85
    L("BDSINDICALIZADOCOL", S, 5, 0, false, Fx(F::tfrDescValorBooleano, {"BDSINDICALIZADOCOL"}));                  // 86
    L("BDCODSINTRAB", I, 0, 0, true, "");                                                                          // 87
    L("", D, 0, 0, false, "");                                                                                     // 88
    L("BDFICHAREGCOL", S, 12, 0, false, "");                                                                       // 89
    L("BDLIVROREGCOL", S, 10, 0, false, "");                                                                       // 90
    L("BDNROFOLHAREGCOL", I, 0, 0, false, "");                                                                     // 91
    L("BDDATAADICCOL", Dt, 0, 0, false, Fx(F::tfrDataVazia, {"BDDATAADICCOL"}));                                   // 92
    L("BDNATUOCUPCOL", I, 0, 0, false, "");                                                                        // 93
    L("BDCODTIPOCONTRATO", I, 0, 0, true, "");                                                                     // 94
    L("BDDTAPOSENT", Dt, 0, 0, false, Fx(F::tfrDataVazia, {"BDDTAPOSENT"}));                                       // 95
    L("BDNUMRICCOL", S, 14, 0, false, "");                                                                         // 96
    L("BDORGAORICCOL", S, 20, 0, false, "");                                                                       // 97
    L("BDDATAEMIRICCOL", Dt, 0, 0, false, Fx(F::tfrDataVazia, {"BDDATAEMIRICCOL"}));                               // 98
    L("BDNUMRNECOL", S, 14, 0, false, "");                                                                         // 99
    L("BDORGAORNECOL", S, 20, 0, false, "");                                                                    // 100
    L("BDDATAEMIRNECOL", Dt, 0, 0, false, Fx(F::tfrDataVazia, {"BDDATAEMIRNECOL"}));                            // 101
    L("BDREGPROF", S, 20, 0, false, "");                                                                        // 102
    L("BDORGAOOCCOL", S, 20, 0, false, "");                                                                     // 103
    L("BDDATAEMIOCCOL", Dt, 0, 0, false, Fx(F::tfrDataVazia, {"BDDATAEMIOCCOL"}));                              // 104
    L("BDCASADOBR", S, 5, 0, false, Fx(F::tfrDescValorBooleano, {"BDCASADOBR"}));                               // 105
    L("BDFILHOSBR", S, 5, 0, false, Fx(F::tfrDescValorBooleano, {"BDFILHOSBR"}));                               // 106
    L("BDCODPAISRES", I, 0, 0, true, Fx(F::tfrCodPais, {"BDCODPAISRES"}));                                      // 107
    L("BDLOGRESTRCOL", S, 80, 0, false, "");                                                                    // 108
    L("BDNUMESTRCOL", S, 10, 0, false, "");                                                                     // 109
    L("BDBAIESTRCOL", S, 30, 0, false, "");                                                                     // 110
    L("BDNOMCIDESTRCOL", S, 30, 0, false, "");                                                                  // 111
    L("BDCODPOSTESTRCOL", S, 10, 0, false, "");                                                                 // 112
    L("BDRECURSOFGTSCOL", S, 5, 0, false, Fx(F::tfrDescValorBooleano, {"BDRECURSOFGTSCOL"}));                   // 113
    L("BDCASAPROPRIACOL", S, 5, 0, false, Fx(F::tfrDescValorBooleano, {"BDCASAPROPRIACOL"}));                   // 114
    L("BDOBSDEFFISCOL", S, 300, 0, false, Fx(F::tfrDescricaoLongaSemQuebra, {"BDOBSDEFFISCOL"}));               // 115
    L("", D, 0, 0, false, "");                                                                                  // 116
    L("BDCODCIDNASC", I, 0, 0, true, Fx(F::tfrCodCidIBGE, {"BDCODCIDNASC"}));                                   // 117
    L("BDFOTOZUBRA", S, 50, 0, false, "");                                                                      // 118
    L("BDCODAG", I, 0, 0, true, "");                                                                            // 119
    L("BDDATADESLIGAMENTO", Dt, 0, 0, false, Fx(F::tfrDataVazia, {"BDDATADESLIGAMENTO"}));                      // 120
    L("BDIDZUBRACOLSUB", I, 0, 0, false, "");                                                                   // 121
    L("BDMOTCONTRATO", I, 0, 0, true, "");                                                                      // 122
    L("BDREGJORTRAB", I, 0, 0, true, "<BDREGJORTRAB> - 1");                                                     // 123
    L("BDDATAFIMPRAZO1COL", Dt, 0, 0, false, Fx(F::tfrDataVazia, {"BDDATAFIMPRAZO1COL"}));                      // 124
    L("BDDATAFIMPRAZO2COL", Dt, 0, 0, false, Fx(F::tfrDataVazia, {"BDDATAFIMPRAZO2COL"}));                      // 125
    L("BDCOLSUBST", I, 0, 0, true, Fx(F::tfrCodColEquivZubra, {"BDCODEMP", "BDIDZUBRACOLSUB", "BDCOLSUBST"}));  // 126
    L("BDDATAVALOCCOL", Dt, 0, 0, false, Fx(F::tfrDataVazia, {"BDDATAVALOCCOL"}));                              // 127
    L("", D, 0, 0, false, "");                                                                                  // 128
    L("BDCOMPLESTRCOL", S, 30, 0, false, "");                                                                   // 129
    L("BDORGAOCNH", S, 20, 0, false, "");                                                                       // 130
    L("BDDATAEMICNH", Dt, 0, 0, false, Fx(F::tfrDataVazia, {"BDDATAEMICNH"}));                                  // 131
    L("BDDIGCTADEPCOL", S, 2, 0, false, "");                                                                    // 132
    L("BDFORMAPAGTOCOL", I, 0, 0, false, "");                                                                   // 133
    L("BDCALCVALTRANSCOL", S, 5, 0, false, Fx(F::tfrDescValorBooleano, {"BDCALCVALTRANSCOL"}));                 // 134
    L("", D, 0, 0, false, "");                                                                                  // 135
    L("BDCPFZUBRA", S, 50, 0, false, "");                                                                       // 136
    L("BDRGZUBRA", S, 50, 0, false, "");                                                                        // 137
    L("BDTITZUBRA", S, 50, 0, false, "");                                                                       // 138
    L("BDPISZUBRA", S, 50, 0, false, "");                                                                       // 139
    L("BDCTPSZUBRA", S, 50, 0, false, "");                                                                      // 140
    L("BDCNHZUBRA", S, 50, 0, false, "");                                                                       // 141
    L("BDDATATRFCOL", Dt, 0, 0, false, Fx(F::tfrDataVazia, {"BDDATATRFCOL"}));                                  // 142
    L("BDTIPOCERTCIVILCOL", I, 0, 0, false, "");                                                                // 143
    L("BDTERMOCERTCIVILCOL", S, 32, 0, false, "");                                                              // 144
    L("BDCARTORIOCERTCIVILCOL", S, 32, 0, false, "");                                                           // 145
    L("BDLIVROCERTCIVILCOL", S, 8, 0, false, "");                                                               // 146
    L("BDFOLHACERTCIVILCOL", S, 8, 0, false, "");                                                               // 147
    L("BDCODCIDCERTCIVIL", I, 0, 0, true, Fx(F::tfrCodCidIBGE, {"BDCODCIDCERTCIVIL"}));                         // 148
    L("BDDATACERTCIVILCOL", Dt, 0, 0, false, Fx(F::tfrDataVazia, {"BDDATACERTCIVILCOL"}));                      // 149
    L("BDCATEGORIACOL", I, 0, 0, false, "");                                                                    // 150
    L("BDOCORRENCIACOL", I, 0, 0, false, Fx(F::tfrOcorrenciaFGTS, {"BDOCORRENCIACOL"}));                        // 151
    L("BDCTAFGTSCOL", S, 11, 0, false, "");                                                                     // 152
    L("BDSEGDESCOL", S, 5, 0, false, Fx(F::tfrDescValorBooleano, {"BDSEGDESCOL"}));                             // 153
    L("BDCARTAOSALCOL", S, 7, 0, false, "");                                                                    // 154
    L("BDVALORPREVPRIVNCOL", N, 15, 6, false, "");                                                              // 155
    L("BDVALORPREVPRIV13COL", N, 15, 6, false, "");                                                             // 156
    L("BDCATEGORIAESOCIAL", I, 0, 0, false, "");                                                                // 157
    L("BDMODOPAGTOCOL", I, 0, 0, false, Fx(F::tfrBanco_ModoPgto, {"BDMODOPAGTOCOL"}));                          // 158
    L("BDPERCCOMISSAO", N, 15, 2, false, "");                                                                   // 159
    L("BDCARTAOVR", S, 20, 0, false, "");                                                                       // 160
    L("BDCALCVALREFCOL", S, 5, 0, false, Fx(F::tfrDescValorBooleano, {"BDCALCVALREFCOL"}));                     // 161
    L("BDCARTAOVA", S, 20, 0, false, "");                                                                       // 162
    L("BDCARTAOVT", S, 20, 0, false, "");                                                                       // 163
    L("BDCOTADEF", I, 0, 0, false, Fx(F::tfrCotaDeficiencia, {"BDCOTADEF"}));                                   // 164
    L("BDDEFFIS", S, 5, 0, false, Fx(F::tfrDescValorBooleano, {"BDDEFFIS"}));                                   // 165
    L("BDDEFAUD", S, 5, 0, false, Fx(F::tfrDescValorBooleano, {"BDDEFAUD"}));                                   // 166
    L("BDDEFVIS", S, 5, 0, false, Fx(F::tfrDescValorBooleano, {"BDDEFVIS"}));                                   // 167
    L("BDDEFINT", S, 5, 0, false, Fx(F::tfrDescValorBooleano, {"BDDEFINT"}));                                   // 168
    L("BDDEFMEN", S, 5, 0, false, Fx(F::tfrDescValorBooleano, {"BDDEFMEN"}));                                   // 169
    L("BDREAB", S, 5, 0, false, Fx(F::tfrDescValorBooleano, {"BDREAB"}));                                       // 170
    L("BDCODCLE", I, 0, 0, true, Fx(F::tfrCondicaoIngressoPais, {"BDCODCLE"}));                                 // 171
    L("BDCONDICAOINGRESSO", I, 0, 0, true, Fx(F::tfrCondicaoIngressoEstrangeiro, {"BDCONDICAOINGRESSO"}));      // 172
    L("BDTEMPORESIDENCIA", I, 0, 0, true, Fx(F::tfrTempoResidenciaPais, {"BDTEMPORESIDENCIA"}));                // 173
    L("BDCNPJEMPANT", S, 18, 0, false, "");                                                                     // 174
    L("BDTRANSONUS", S, 5, 0, false, Fx(F::tfrDescValorBooleano, {"BDTRANSONUS"}));                             // 175
    L("BDUFCNH", I, 0, 0, true, Fx(F::tfrCodUFPelaSigla, {"BDUFCNH"}));                                         // 176
    L("BDDTPRIMCNH", Dt, 0, 0, false, Fx(F::tfrDataVazia, {"BDDTPRIMCNH"}));                                    // 177
    L("BDNMSOCIAL", S, 70, 0, false, "");                                                                       // 178
    L("BDREGPREV", I, 0, 0, false, Fx(F::tfrRegimePrevidenciario, {"BDREGPREV"}));                              // 179
    L("", D, 0, 0, false, "");                                                                                  // 180
    L("", D, 0, 0, false, "");                                                                                  // 181
    L("BDSTATUSQC", I, 0, 0, false, Fx(F::tfrStatusQC, {"BDSTATUSQC"}));                                        // 182
    L("BDCODPAISNAS", I, 0, 0, true, Fx(F::tfrCodPais, {"BDCODPAISNAS"}));                                      // 183
    L("BDPERCADISAL", N, 15, 6, false, "");                                                                     // 184
    L("BDTIPOJORNADA", I, 0, 0, true, Fx(F::tfrTipoJornada, {"BDTIPOJORNADA"}));                                // 185
    L("BDDESCTPJORNADA", S, 100, 0, false, "");                                                                 // 186
    L("BDADMCOMPLETA", S, 5, 0, false, Fx(F::tfrDescValorBooleano, {"BDADMCOMPLETA"}));                         // 187
    L("BDADMPRELIDZUBRA", I, 0, 0, false, "");                                                                  // 188
    L("BDDEFCOL", S, 5, 0, false, Fx(F::tfrDescValorBooleano, {"BDDEFCOL"}));                                   // 189
    L("bdUtilizaDescSimplificado", S, 5, 0, false, Fx(F::tfrDescValorBooleano, {"bdUtilizaDescSimplificado"})); // 190
    L("BDFICHAREGANT", S, 30, 0, false, "");                                                                    // 191
    A("BDDESCCATEGORIACOL", S, 80, 0, false, Fx(F::tfrDescCategoriaCol, {"BDCATEGORIACOL"}));
    A("BDDESCFORMAPAGTOCOL", S, 10, 0, false, Fx(F::tfrDescFormaPagtoCol, {"BDFORMAPAGTOCOL"}));
    A("BDDATAOPCAOFGTSCOL", Dt, 0, 0, false, Fx(F::tfrDataVazia, {"BDDATAADMCOL"}));
    A("BDCONTRCOL", I, 0, 0, false, "0");
    A("BDPERCFGTSCOL", N, 15, 6, false, Fx(F::tfrPercFGTS, {"BDCATEGORIACOL", "BDCATEGORIAESOCIAL"}));
    A("BDVINCEMPCOL", I, 0, 0, false, Fx(F::tfrVincEmpCol, {"BDCATEGORIAESOCIAL"}));
    A("BDAUTOBDCODCOL", S, 1000, 0, false, "");
    A("BDVALUEBDCODCOL", I, 0, 0, false, "");
    A("BDREFCOL", I, 0, 0, false, Fx(F::tfrRefDataAdm, {"BDCODEMP", "BDCODCOL", "BDDATAADMCOL"}));
    A("BDCODTIPO", I, 0, 0, false, CodTipo);
    A("BDDATACOL", Dt, 0, 0, false, Fx(F::tfrDataVazia, {"BDDATAADMCOL"}));
    A("BDDESCSALVAR", S, 90, 0, false, Fx(F::tfrPercentualComissao, {"BDPERCCOMISSAO"}));
    A("BDSALBASECOL", N, 15, 2, false, Fx(F::tfrAtuSalBase, {"BDCODEMP", "BDCODCOL", "BDSALINICOL"}));
    A("BDDATAEFEITO", Dt, 0, 0, false, Fx(F::tfrDataVazia, {"BDDATAADMCOL"}));
    A("BDTIPOIMPORTACAO", I, 0, 0, false, "XXXXXXXXXX");
    A("BDLINHA", S, 32000, 0, false, "XXXXXXXXXX");
    A("BDCODARQEXP", I, 0, 0, false, "XXXXXXXXXX");
    A("BDCODARQ", I, 0, 0, false, "BDCODARQ_TEMP");
    A("BDCODREG", I, 0, 0, false, "BDCODREG_TEMP");
    A("BDNOMEMP", S, 100, 0, false, Fx(F::tfrNomEmp, {"BDCODEMP"}));
    A("BDORDEMIMP", I, 0, 0, false, "");
    A("BDNOMCID", S, 25, 0, false, Fx(F::tfrNomCidade, {"BDCODCID"}));
    A("BDSIGLAUF", S, 2, 0, false, Fx(F::tfrSiglaUFCidade, {"BDCODCID"}));
    A("BDDESCTIPOSANGUECOL", S, 15, 0, false, Fx(F::tfrDescTipoSanguineo, {"BDTIPOSANGUECOL"}));
    A("BDDESCCORCOL", S, 15, 0, false, Fx(F::tfrDescCorCol, {"BDCORCOL"}));
    A("BDDESCCABELOSCOL", S, 15, 0, false, Fx(F::tfrDescCabelosCol, {"BDCABELOSCOL"}));
    A("BDDESCOLHOSCOL", S, 15, 0, false, Fx(F::tfrDescOlhosCol, {"BDOLHOSCOL"}));
    A("BDDESCSEXOCOL", S, 10, 0, false, Fx(F::tfrDescSexoCol, {"BDSEXOCOL"}));
    A("BDNOMCIDNASC", S, 25, 0, false, Fx(F::tfrNomCidadeNasc, {"BDCODCIDNASC", "BDCODCIDNASCAUX", "BDCODPAIS"}));
    A("BDSIGLANASC", S, 2, 0, false, Fx(F::tfrSiglaUFCidadeNasc, {"BDCODCIDNASC", "BDCODCIDNASCAUX", "BDCODPAIS"}));
    A("BDNASCIONALIDADE", S, 30, 0, false, Fx(F::tfrDescNacionalidade, {"BDCODPAIS"}));
    A("BDDESCPAIS", S, 60, 0, false, Fx(F::tfrDescPais, {"BDCODPAIS"}));
    A("BDDESCGRAUINSTCOL", S, 136, 0, false, Fx(F::tfrDescGrauInstrucao, {"BDGRAUINSTCOL"}));
    A("BDDESCESTCIVCOL", S, 25, 0, false, Fx(F::tfrDescEstadoCivil, {"BDESTCIVCOL"}));
    A("BDSIGLAUFRG", S, 2, 0, false, "QuotedStr(<BDCODUFRG>)");
    A("BDSIGLAUFCTPS", S, 2, 0, false, "QuotedStr(<BDCODUFCTPS>)");
    A("BDNOMCIDNASCCONJ", S, 25, 0, false, Fx(F::tfrNomCidade, {"BDCODCIDNASCCONJ"}));
    A("BDSIGLANASCCONJ", S, 2, 0, false, Fx(F::tfrSiglaUFCidade, {"BDCODCIDNASCCONJ"}));
    A("BDDESCCLA", S, 30, 0, false, Fx(F::tfrDescClasseCol, {"BDCODCLA"}));
    A("BDCODPLAFUC", I, 0, 0, true, Fx(F::tfrCodPlanoFuncao, {"BDCODEMP"}));
    A("BDDESCFUNCAO", S, 25, 0, false, Fx(F::tfrDescFuncao, {"BDCODEMP", "BDCODTFUC"}));
    A("BDDESCTIPOCOL", S, 29, 0, false, Fx(F::tfrDescTipoColaborador, {"BDTIPOCOL"}));
    A("BDDESCINCIDINSALUBCOL", S, 18, 0, false, Fx(F::tfrDescIncidenciaBase, {"BDINCIDINSALUBCOL"}));
    A("BDDESCINCIDPERICULCOL", S, 18, 0, false, Fx(F::tfrDescIncidenciaBase, {"BDINCIDPERICULCOL"}));
    A("BDDESCINCIDNOTURNOCOL", S, 18, 0, false, Fx(F::tfrDescIncidenciaBase, {"BDINCIDNOTURNOCOL"}));
    A("BDDATAFIMPRAZO1COL", Dt, 0, 0, false, Fx(F::tfrFimPrazo, {"BDDATAADMCOL", "BDDIASPRAZO1COL"}));
    A("BDDATAFIMPRAZO2COL", Dt, 0, 0, false,
      Fx(F::tfrFimPrazo, {"BDDATAADMCOL", "BDDIASPRAZO1COL", "BDDIASPRAZO2COL"}));
    A("BDCODPQUA", I, 0, 0, true, Fx(F::tfrCodPlanoQH, {"BDCODEMP"}));
    A("BDDESCTIPOADMCOL", S, 100, 0, false, Fx(F::tfrDescTipoAdmCol, {"BDTIPOADMCOL"}));
    A("BDDESCSINDTRAB", S, 60, 0, false, Fx(F::tfrDescSindTrab, {"BDCODSINTRAB"}));
    A("BDDESCNATUOCUPCOL", S, 65, 0, false, Fx(F::tfrDescNaturezaOcupacao, {"BDNATUOCUPCOL"}));
    A("BDDESCTIPOCONTRATO", S, 75, 0, false, Fx(F::tfrDescTipoContrato, {"BDCODTIPOCONTRATO"}));
    A("BDCODUF", I, 0, 0, true, Fx(F::tfrCodUFPelaSigla, {"BDCODUFCTPS"}));
    A("BDDESCMOTCONTRATO", S, 70, 0, false, Fx(F::tfrDescMotivoContrato, {"BDMOTCONTRATO"}));
    A("BDDESCREGJORTRAB", S, 70, 0, false, Fx(F::tfrDescRegJorTrabalho, {"BDREGJORTRAB"}));
    A("BDPERCRATCOL", N, 15, 6, false, Fx(F::tfrPercRAT, {"BDOCORRENCIACOL"}));
    A("BDISJSON", S, 5, 0, false, Fx(F::tfrDescValorBooleano, {"BDISJSON"}));
    A("BDISZUBRA", I, 0, 0, false, "1");
    A("BDINDHORARIONOT", I, 0, 0, false, Fx(F::tfrIndicativoNoturnoNovo, {"BDCODEMP", "BDCODQH", "BDCODSINTRAB"}));
    // The contract's own columns, filled from the record's before the row is posted.
    A("BDSALCOL", N, 18, 4, false, "");
    A("BDHORASMESCOL", N, 18, 4, false, "");
    A("BDHORASSEMCOL", N, 18, 4, false, "");
    A("BDREFADMCOL", I, 0, 0, false, "");
}

void TClasse_Imp_Colaborador::CriaDao() {
    FCodEmp = 0;
    FCodigoColNovo = 0;
    auto *principal = new TDAOImportacaoZubra(this, "TRH_COLCONMGR", "QRH_EMP_TCOLCON");
    FDaoPrincipal = principal;
    const auto cria = [this](const char *classe, const char *tabela) {
        auto *d = new TDAOImportacaoZubra(this, classe, tabela);
        FAlvos.push_back(d);
        return d;
    };
    FRH_COLHISTMGR = cria("TRH_COL_HISTMGR", "QRH_EMP_TCOL_HIST");
    FRH_COL_FISMGR = cria("TRH_COL_FISMGR", "QRH_EMP_TCOL_FIS");
    FRH_COLCON_DOCMGR = cria("TRH_COLCON_DOCMGR", "QRH_EMP_TCOLCON_DOC");
    FRH_COL_DOCDBMGR = cria("TRH_COL_DOCMGR", "QRH_EMP_TCOL_DOC");
    FRH_COL_PARENTMGR = cria("TRH_COL_PARENTMGR", "QRH_EMP_TCOL_PARENT");
    FRH_COLCON_PARTIDAMGR = cria("TRH_COLCON_PARTIDAMGR", "QRH_EMP_TCOLCON_PARTIDA");
    FRH_COLCON_VINCMGR = cria("TRH_COLCON_VINCMGR", "QRH_EMP_TCOLCON_VINC");
    FRH_CON_VINCMGR = cria("TRH_COL_VINCMGR", "QRH_EMP_TCOL_VINC");
    FRH_COL_CALCMGR = cria("TRHF_COL_CALCMGR", "QRHF_EMP_TCOL_CALC");
    FRH_COL_ADMMGR = cria("TRH_COL_ADMMGR", "QRH_EMP_TCOL_ADM");
    FRHF_COL_HISTMGR = cria("TRHF_COL_HISTMGR", "QRHF_EMP_TCOL_HIST");
    FRHF_COLCON_BANCOMGR = cria("TRHF_COLCON_BANCOMGR", "QRH_EMP_TCOLCON_BANCO");
    FRH_COLCON_IMG = cria("TRH_COLCON_IMGMGR", "QRH_EMP_TCOLCON_IMG");
    FRHF_COLCON_FGTSGPSMGR = cria("TRHF_COLCON_FGTSGPSMGR", "QRHF_EMP_TCOLCON_FGTSGPS");
    FRH_COLCON_REFDBMGR = cria("TRH_COLCON_REFMGR", "QRH_EMP_TCOLCON_REF");
    FRHF_COLCON_CALCDBMGR = cria("TRHF_COLCON_CALCMGR", "VW_QRHF_EMP_TCOLCON_CALC");
    FRH_COLCON_FISMGR = cria("TRH_COLCON_FISMGR", "QRH_EMP_TCOLCON_FIS");
    FRH_COLCON_CADMGR = cria("TRH_COLCON_CADMGR", "QRH_EMP_TCOLCON_CAD");
    FRH_COLCON_DOCREFMGR = cria("TRH_COLCON_DOCREFMGR", "QRH_EMP_TCOLCON_DOCREF");
    FRH_COL_ADMREFMGR = cria("TRH_COL_ADMREFMGR", "QRH_EMP_TCOL_ADMREF");
    FRH_COLCON_DIAMGR = cria("TRH_COLCON_DIAMGR", "QRH_EMP_TCOLCON_DIA");
    FRH_COLCON_CALCDIAMGR = cria("TRH_COLCON_CALCDIAMGR", "QRH_EMP_TCOLCON_CALCDIA");
    FRH_COL_VINCDIAMGR = cria("TRH_COL_VINCDIAMGR", "QRH_EMP_TCOL_VINCDIA");

    // The principal's structure is the layout's (CarregaEstruturaDao); its import columns are among them.
    SetTipoAgregacaoTreeView(principal, TTipoAgreg_TreeView::taExtended);
    for (TDAOImportacaoZubra *d : FAlvos)
        if (d != FRH_COL_VINCDIAMGR || !FColBase)
            pConfiguraDAOFactory(d, "BDCODCOL");

    for (TDAOFactory *d :
         {static_cast<TDAOFactory *>(FRH_COLHISTMGR), static_cast<TDAOFactory *>(FRH_COL_FISMGR),
          static_cast<TDAOFactory *>(FRH_COLCON_DOCMGR), static_cast<TDAOFactory *>(FRH_COL_DOCDBMGR),
          static_cast<TDAOFactory *>(FRH_COL_PARENTMGR), static_cast<TDAOFactory *>(FRH_COLCON_PARTIDAMGR),
          static_cast<TDAOFactory *>(FRH_COL_ADMMGR), static_cast<TDAOFactory *>(FRHF_COL_HISTMGR),
          static_cast<TDAOFactory *>(FRH_COLCON_IMG), static_cast<TDAOFactory *>(FRH_COLCON_REFDBMGR),
          static_cast<TDAOFactory *>(FRH_COLCON_DIAMGR)})
        AddAggregateDAO(FDaoPrincipal, d);
    for (TDAOFactory *d :
         {static_cast<TDAOFactory *>(FRH_COLCON_VINCMGR), static_cast<TDAOFactory *>(FRH_CON_VINCMGR),
          static_cast<TDAOFactory *>(FRH_COL_CALCMGR), static_cast<TDAOFactory *>(FRHF_COLCON_BANCOMGR),
          static_cast<TDAOFactory *>(FRHF_COLCON_FGTSGPSMGR), static_cast<TDAOFactory *>(FRHF_COLCON_CALCDBMGR),
          static_cast<TDAOFactory *>(FRH_COLCON_FISMGR), static_cast<TDAOFactory *>(FRH_COLCON_CADMGR),
          static_cast<TDAOFactory *>(FRH_COLCON_DOCREFMGR), static_cast<TDAOFactory *>(FRH_COL_ADMREFMGR)})
        AddAggregateDAO(FRH_COLCON_REFDBMGR, d);
    AddAggregateDAO(FRH_COLCON_DIAMGR, FRH_COLCON_CALCDIAMGR);
    if (!FColBase)
        AddAggregateDAO(FRH_COLCON_DIAMGR, FRH_COL_VINCDIAMGR);

    SetDescricaoTreeViewImportacao("Cadastros de colaboradores");
    principal->SetListaCamposChaveIntegracao("BDCODEMP,BDCODCOL");
    FRH_COLCON_REFDBMGR->SetListaCamposChaveIntegracao("BDCODEMP,BDCODCOL,BDREFCOL");
    FRH_COLCON_DIAMGR->SetListaCamposChaveIntegracao("BDCODEMP,BDCODCOL,BDDATACOL");
    FRH_COLCON_CALCDIAMGR->SetListaCamposChaveIntegracao("BDCODEMP,BDCODCOL,BDDATACOL,BDDATAEFEITO");
    FRH_COL_VINCDIAMGR->SetListaCamposChaveIntegracao("BDCODEMP,BDCODCOL,BDDATACOL");
    FDAOCod = TSQLMGR::CreateMgr(this);
    principal->OnGetAlteraValorCampoManualmente = [this](TDAOImportacaoZubra &d, const std::string &c, bool &usar) {
        return AlteraValorCampoNoCommit(d, c, usar);
    };
}

void TClasse_Imp_Colaborador::InicializaImportacao() {
    TImportacaoZUBRA::InicializaImportacao();
    FCodEmp = 0;
    FCodigoColNovo = 0;
}

void TClasse_Imp_Colaborador::SetCamposAuxiliaresDataSetPrincipal() {
    TImportacaoZUBRA::SetCamposAuxiliaresDataSetPrincipal();
    TDAOFactory &p = *FDaoPrincipal;
    p.FieldByName("BDORDEMIMP") = Variant(p.RecordCount() + 1);
    for (const TColunaContrato &c : cColunasContrato)
        p.FieldByName(c.Contrato) = p.FieldByName(c.Registro).Value();
    // The contract's admission month: an admission after the company's closing day belongs to the next
    // month's payroll.
    if (FParser && !p.FieldByName("BDDATAADMCOL").IsNull()) {
        const std::string ref =
            FParser->GetRefCartaoPonto(p.FieldByName("BDCODEMP").AsString(),
                                       FormatDateTime("dd/mm/yyyy", p.FieldByName("BDDATAADMCOL").AsDateTime()));
        p.FieldByName("BDREFADMCOL") = Variant(Inteiro(Variant(ref)));
    }
    if (Inteiro(p.FieldByName("BDCODCOL").Value()) != 0)
        return;
    p.FieldByName("BDCODCOL") = Variant(0);
    p.FieldByName("bdvaluebdcodcol") = Variant(0);
    p.FieldByName("bdAUTOBDCODCOL") =
        Variant(static_cast<TDAOImportacaoZubra &>(p).GetValueManualCampo("BDCODCOL", 0, nullptr));
}

bool TClasse_Imp_Colaborador::AlteraCampoManualmente(const std::string &prCampoTabela, TDAOFactory *prDAOAgregado) {
    bool r = TImportacaoZUBRA::AlteraCampoManualmente(prCampoTabela, prDAOAgregado);
    TDAOFactory &p = *FDaoPrincipal;
    if (prDAOAgregado == FRH_COL_DOCDBMGR && prCampoTabela == "BDCODUF") {
        prDAOAgregado->FieldByName("BDCODUF") = Variant(Inteiro(p.FieldByName("BDCODUFCTPS").Value()));
        return true;
    }
    if (prDAOAgregado == FRH_COLCON_CADMGR && prCampoTabela == "BDVALUEBDCODCOL")
        zubra_contrato::EnderecoEstrangeiro(*this, prDAOAgregado, true);
    if (prDAOAgregado == FRHF_COLCON_FGTSGPSMGR && zubra_contrato::CategoriaFgts(*this, prDAOAgregado, prCampoTabela))
        r = true;
    return r;
}

Variant TClasse_Imp_Colaborador::AlteraValorCampoNoCommit(TDAOImportacaoZubra &prDao, const std::string &prCampo,
                                                          bool &prUsarValorRetornado) {
    Variant r = prDao.FieldByName(prCampo).Value();
    const int empresa = Inteiro(prDao.FieldByName("BDCODEMP").Value());
    if (empresa != FCodEmp) {
        FCodEmp = empresa;
        FCodigoColNovo = 0;
    }
    if (prCampo == "BDCODCOL") {
        const int arq = Inteiro(prDao.FieldByName("BDCODARQ").Value()),
                  reg = Inteiro(prDao.FieldByName("BDCODREG").Value());
        int codigo = Inteiro(r);
        if (codigo <= 0) {
            codigo = zubra_contrato::NovoCodigo(FDAOCod->Conexao(), empresa, 0, FCodigoColNovo, 0);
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

nlohmann::ordered_json TClasse_Imp_Colaborador::GetLinhasRevisao() const {
    nlohmann::ordered_json linhas = nlohmann::ordered_json::array();
    TDAOFactory &p = *FDaoPrincipal;
    const int posicao = p.GetRecNo();
    for (p.First(); !p.Eof(); p.Next()) {
        const TField adm = p.FieldByName("BDDATAADMCOL");
        linhas.push_back(
            {{"empresa", Inteiro(p.FieldByName("BDCODEMP").Value())},
             {"colaborador", Inteiro(p.FieldByName("BDCODCOL").Value())},
             {"novo", !p.FieldByName("bdAUTOBDCODCOL").IsNull() && !p.FieldByName("bdAUTOBDCODCOL").AsString().empty()},
             {"nome", p.FieldByName("BDNOMCOL").AsString()},
             {"cpf", p.FieldByName("BDCPFCOL").AsString()},
             {"admissao", adm.IsNull() ? std::string() : FormatDateTime("yyyy-mm-dd", adm.AsDateTime())},
             {"categoria_esocial", Inteiro(p.FieldByName("BDCATEGORIAESOCIAL").Value())}});
    }
    if (posicao > 0)
        p.SetRecNo(posicao);
    return linhas;
}

void TClasse_Imp_Colaborador::AddLinha(const std::string &prStr, const std::string &prStringJSON, int prCodArq,
                                       int prCodReg, int prTipoImportacao, int prArqExp) {
    if (FJSON) {
        const nlohmann::json j = nlohmann::json::parse(prStringJSON, nullptr, false);
        if (j.is_discarded() || !j.is_object())
            throw EDadosInvalidos("o registro não é um objeto JSON");
        if (!ValidaRegistro(&j, prStr))
            return;
        if (Trim(prStr).empty())
            throw EDadosInvalidos("o JSON do colaborador não foi convertido na linha do registro");
    }
    TImportacaoZUBRA::AddLinha(prStr, prStringJSON, prCodArq, prCodReg, prTipoImportacao, prArqExp);
}

bool TClasse_Imp_Colaborador::ValidaRegistro(const nlohmann::json *prJSonObj, const std::string &) {
    if (!prJSonObj)
        return true;
    const nlohmann::json &o = *prJSonObj;
    const std::string empresa = TextoJSON(o, "empresaId"), id = TextoJSON(o, "funcionarioContribuinteId"),
                      codigo = TextoJSON(o, "vFuncionarioContribuinteId", "0"), nome = TextoJSON(o, "nome");
    const auto tipo = o.find("tipo");
    const std::string tipoTexto = tipo == o.end() ? "" : tipo->is_string() ? tipo->get<std::string>() : tipo->dump();
    const std::string tipoDesc = tipo != o.end() && tipoTexto != "funcionario" ? "Contribuinte" : "Colaborador";
    const std::string ident =
        tipoDesc + " [Empresa: " + empresa + "; Id: " + id + "; Código: " + codigo + "; Nome: " + nome + "]: ";
    const std::vector<std::string> falhas = zubra_contrato::FalhasAdmissaoJSON(o, ident);
    if (falhas.empty())
        return true;
    FMotivoRecusa.clear();
    for (const std::string &f : falhas) {
        if (FInconsistencias)
            FInconsistencias->Add_Erro(f);
        FMotivoRecusa += (FMotivoRecusa.empty() ? "" : "; ") + f;
    }
    return false;
}

// The employee class of record code 3.
namespace {
const bool registrada =
    RegistraClasseZubra(3,
                        [](TImportacaoZUBRAMgr &m, TListaClassesZubra &l, TInconsistencias_JOV &i, bool prJSON,
                           bool prBase) -> TImportacaoZUBRA * {
                            return TImportacaoZUBRA::Cria<TClasse_Imp_Colaborador>(
                                &m, &l, &i, prJSON, prBase,
                                m.FTipoImportacaoAutomatica == TTipoImportacaoAutomatica::tiaIntegracaoArquivosCliente);
                        });
} // namespace

} // namespace folha
