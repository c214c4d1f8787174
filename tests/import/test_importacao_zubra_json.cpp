// The web HR's collaborator JSON turned into the record lines of the employee (192 positions) and the
// contributor (127): each member at its position, dates as DD/MM/YYYY, decimal numbers with a comma,
// null and missing members empty, the codes the record class translates written so that its formulas
// give back the JSON's code; values of the wrong kind and unreadable texts stop the row with words; the
// permission of the code's form is asked first; and the collaborator JSON layout.
#include "import/webhr/uImportacaoZUBRADBMGR.h"
#include "import/webhr/uImportacaoZUBRAJsonColaborador.h"
#include "import/webhr/uParserZubra.h"
#include "platform/Exceptions.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/uContextoHost.h"
#include "platform/jovcomp/uDialogs.h"
#include "platform/jovcomp/uUtil_JOV.h"
#include "platform/jovconn/uUtilGlobal.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <set>

namespace folha {
namespace json_zubra_teste {

using Json = nlohmann::ordered_json;
using test::Exec;

//! An admission as the web HR sends it: every member of the collaborator layout with a value.
Json Admissao() {
    return Json::parse(R"({
        "tipo": "funcionario", "empresaId": 1, "funcionarioContribuinteId": 0, "vFuncionarioContribuinteId": 5521,
        "nome": "Ana Paula Ribeiro", "email": "ana.ribeiro@exemplo.com.br", "enderecoCep": "89201-100",
        "enderecoLogradouroId": 40, "endereco": "Rua XV de Novembro", "enderecoNumero": "1200",
        "enderecoComplemento": "Ap. 3; bloco B", "enderecoBairro": "Centro", "enderecoCidadeId": 4209102,
        "dddTelefone": "047", "telefone": "3422-1100", "dddCelular": "047", "celular": "99111-2233",
        "estrangeiroEnderecoPaisId": 160, "estrangeiroEndereco": "Av. Corrientes", "estrangeiroEnderecoNumero": "800",
        "estrangeiroComplemento": "Piso 2", "estrangeiroEnderecoBairro": "San Nicolás",
        "estrangeiroEnderecoCidade": "Buenos Aires", "estrangeiroEnderecoCodPostal": "C1043",
        "tipoSanguineoId": 5, "etniaId": 4, "cabeloCorId": 2, "olhoCorId": 3, "sexo": 0,
        "ehDeficiente": 1, "deficienciaCota": 1, "deficienciaFisica": true, "deficienciaAuditiva": 0,
        "deficienciaVisual": 0, "deficienciaIntelectual": 0, "deficienciaMental": 0, "deficienciaReabilitado": 0,
        "deficienciaObservacao": "Mobilidade reduzida", "altura": "1,68", "peso": 61.5, "sinaisCorpo": "nenhum",
        "fotoNome": "ana.jpg", "foto": "iVBORw0KGgo=", "paisNascimentoId": 1058, "nascimentoCidadeId": 4202404,
        "estadoCivilId": 1, "nascimentoData": "14/05/1990", "grauInstrucaoId": "09", "paisNacionalidadeId": 1058,
        "estrangeiroDataChegadaBrasil": null, "estrangeiroCasadoComBrasileiro": 0, "estrangeiroComFilhoBrasileiro": 0,
        "rneNumero": "V123456-7", "rneOrgaoEmissor": "DPF", "rneEmissao": "2015-02-10",
        "estrangeiroCondicaoIngresso": 4, "estrangeiroTipoResidencia": 1,
        "admissaoData": "2026-03-02", "entradaData": null, "cadastroData": "2026-02-25T10:15:00",
        "admissaoTipoId": 2, "contratoTipoId": 1, "ocupacaoNatureza": 1, "cnpjEmpresaAnterior": "12.345.678/0001-90",
        "transferenciaOnus": 0, "transferenciaData": null, "adicionalTempoServicoInicio": "02/03/2026",
        "aposentadoriaData": null, "desligamentoData": "", "baixaData": null, "matriculaAnterior": "A77",
        "dataReintegracao": null, "cpf": "123.456.789-09", "nomeImagemCPF": "cpf.png", "imagemCPF": "AAAA",
        "rg": "4.567.890", "rgOrgaoEmissor": "SSP", "rgEmissao": "10/01/2008", "rgUf": "SC", "nomeImagemRG": "rg.png",
        "imagemRG": "AAAA", "tituloEleitor": "012345678901", "tituloEleitorZona": "105", "tituloEleitorSecao": "0231",
        "nomeImagemTituloEleitor": "t.png", "imagemTituloEleitor": "AAAA", "pisNumero": "123.45678.90-1",
        "pisEmissao": "2009-06-01", "nomeImagemPis": "p.png", "imagemPis": "AAAA", "certificadoReservista": "",
        "registroCivilId": 1, "registroCivilTermoMatricula": "1234567", "registroCivilCartorio": "1º Ofício",
        "registroCivilLivro": "A-12", "registroCivilFolha": "34", "registroCivilCidadeId": 4202404,
        "registroCivilEmissao": "20/05/1990", "carteiraTrabalho": "1234567", "carteiraTrabalhoSerie": "0012",
        "carteiraTrabalhoSerieDigito": "3", "carteiraTrabalhoEmissao": "2008-03-01", "carteiraTrabalhoUf": "SC",
        "nomeImagemCTPS": "c.png", "imagemCTPS": "AAAA", "cnh": "01234567890", "cnhUf": "PR", "cnhCategoria": "B",
        "cnhEmissao": "2019-07-01", "cnhVencimento": "2029-07-01", "cnhPrimeiraHabilitacao": 1,
        "nomeImagemCNH": "h.png", "imagemCNH": "AAAA", "ricNumero": "R1", "ricOrgaoEmissor": "SSP/SC",
        "ricEmissao": "2012-01-02", "maeNome": "Maria Ribeiro", "paiNome": "José Ribeiro", "conjugeNome": "Carlos Lima",
        "conjugeNascimentoCidadeId": 4209102, "conjugeNascimentoData": "1988-11-30", "nomeSocial": "",
        "categoriaeSocialId": 101, "fgtsOcorrenciaId": 1, "fgtsConta": "", "regimePrevidenciario": 1,
        "regimeTrabalhistaId": 1, "sindicatoId": 2, "sindicalizado": 1, "classeId": 0, "funcionario": true,
        "contribuinte": false, "centroCustoId": "3", "departamentoId": 4, "cartaoPonto": "77", "fichaRegistro": "F-901",
        "livro": "L2", "folha": "88", "regimeJornadaTrabalhoId": 1, "tipoJornada": 2,
        "tipoJornadaDescricao": "Jornada com horário diário e folga fixos", "horarioNoturno": 2, "tipoEscalaId": 0,
        "descansoSemanalId": 1, "quadroHorarioId": 1, "cargoId": 3, "ocNumero": "CRC-123", "ocOrgaoEmissor": "CRC",
        "ocEmissao": "2015-03-03", "ocValidade": "2027-03-03", "formaPagamento": 0, "funcionarioTipoId": 1,
        "salarioInicial": "3250,00", "remuneracao": "3250,00", "percentualComissao": "0", "horaMensal": "220,00",
        "horaSemanal": 44, "horaDiaria": "7.33", "insalubridadeAdicional": "20,00", "insalubridadeIncidenciaId": 2,
        "periculosidadeAdicional": 0, "periculosidadeIncidenciaId": 0, "noturnoAdicional": "20",
        "noturnoIncidenciaId": 1, "valorPrevidenciaPrivada": "150,50", "valorPrevidenciaPrivada13": null,
        "prazoExperiencia": 45, "prazoExperienciaFim": "16/04/2026", "prazoExperienciaProrrogacao": 45,
        "prazoExperienciaProrrogacaoFim": "31/05/2026", "bancoId": 2, "bancoContaAgencia": "1", "bancoConta": "10027",
        "bancoContaDigito": "4", "bancoContaTipoId": 1, "vbancoModoPagamento": 1, "cartaoSalario": "",
        "recebeValeRefeicao": 1, "cartaoVR": "", "recebeValeAlimentacao": 0, "cartaoVA": "", "recebeValeTransporte": 0,
        "cartaoVT": "", "percentualAdiantamento": "40,00", "contribuicaoSindical": 0, "recebeAdiantamento": 1,
        "regimeTempoParcial": 0, "beneficioDesemprego": 0, "descSimpIRRF": 1, "observacao": "Admitida pelo RH web",
        "numeroRecibo": "1.1.0000000000000000001", "dataIntegracao": "2026-03-01", "qualificacaoStatus": 3,
        "qualificacaoMensagem": "", "qualificacaoOrientacao": ""
    })");
}

std::vector<std::string> Campos(const std::string &linha) { return SplitString(linha, ';'); }

std::vector<std::string> LinhaColaborador(const Json &j) {
    return Campos(ConverteJSONPorClasse<Tjson_funcionario_contribuinte_php>(j.dump()));
}

std::vector<std::string> LinhaContribuinte(const Json &j) {
    return Campos(ConverteJSONPorClasse<Tjson_contribuinte_php>(j.dump()));
}

//! The field of one member's value at a position of the employee line.
std::string PosicaoColaborador(const char *membro, const Json &valor, int pos) {
    Json j = Admissao();
    j[membro] = valor;
    return LinhaColaborador(j).at(static_cast<size_t>(pos));
}

struct Posicao {
    int pos;
    const char *coluna, *esperado;
};

//! Checks the positions of the line and that every other position is empty.
void ConfereLinha(const std::vector<std::string> &linha, size_t qtd, const std::vector<Posicao> &posicoes) {
    ASSERT_EQ(linha.size(), qtd);
    std::set<int> vistas;
    for (const Posicao &p : posicoes) {
        EXPECT_EQ(linha[static_cast<size_t>(p.pos)], p.esperado) << "posição " << p.pos << " " << p.coluna;
        vistas.insert(p.pos);
    }
    for (size_t i = 0; i < linha.size(); ++i)
        if (!vistas.count(static_cast<int>(i))) {
            EXPECT_EQ(linha[i], "") << "posição " << i << " deveria ficar vazia";
        }
}

TEST(JsonColaboradorZubra, EveryMemberOfAnAdmissionFillsItsPositionOfTheEmployeeLine) {
    ConfereLinha(LinhaColaborador(Admissao()), 192,
                 {
                     {0, "(record code)", "3"},
                     {1, "BDCODEMP", "1"},
                     {2, "BDIDZUBRA", "5521"},
                     {3, "BDCODCOL", "0"}, // 0: a new employee, coded when written
                     {4, "BDNOMCOL", "Ana Paula Ribeiro"},
                     {5, "BDLOGRCOL", "40"},
                     {6, "BDENDCOL", "Rua XV de Novembro"},
                     {7, "BDNUMCOL", "1200"},
                     {8, "BDCOMPLCOL", "Ap. 3§ bloco B"}, // the ";" of a value travels as "§"
                     {9, "BDBAICOL", "Centro"},
                     {10, "BDCEPCOL", "89201-100"},
                     {11, "BDCODCID", "4209102"},
                     {12, "BDDDDCELCOL", "047"},
                     {13, "BDCELCOL", "99111-2233"},
                     {14, "BDDDDCOL", "047"},
                     {15, "BDFONECOL", "3422-1100"},
                     {16, "BDEMAILCOL", "ana.ribeiro@exemplo.com.br"},
                     {17, "BDTIPOSANGUECOL", "5"},
                     {18, "BDCORCOL", "4"},
                     {21, "BDSEXOCOL", "0"},
                     {22, "BDALTURACOL", "1,68"},
                     {23, "BDPESOCOL", "61,5"},
                     {25, "BDCODCIDNASCAUX", "4202404"},
                     {26, "BDCODPAIS", "1058"},
                     {28, "BDDATANASCCOL", "14/05/1990"},
                     {29, "BDGRAUINSTCOL", "9"},
                     {30, "BDESTCIVCOL", "1"},
                     {31, "BDDATAADMCOL", "02/03/2026"},
                     {32, "BDDATACADCOL", "25/02/2026"},
                     {33, "BDRGCOL", "4.567.890"},
                     {34, "BDORGEMIRGCOL", "SSP"},
                     {35, "BDDATAEMIRGCOL", "10/01/2008"},
                     {36, "BDCODUFRG", "SC"},
                     {37, "BDCPFCOL", "123.456.789-09"},
                     {38, "BDPISCOL", "123.45678.90-1"},
                     {39, "BDDATAEMIPISCOL", "01/06/2009"},
                     {40, "BDTITELEICOL", "012345678901"},
                     {41, "BDZONAELEICOL", "105"},
                     {42, "BDSECAOELEICOL", "0231"},
                     {43, "BDCTPSCOL", "1234567"},
                     {44, "BDSERIECTPSCOL", "0012"},
                     {45, "BDDATAEMICTPSCOL", "01/03/2008"},
                     {46, "BDCODUFCTPS", "SC"},
                     {47, "BDCNHCOL", "01234567890"},
                     {48, "BDCATCNHCOL", "B"},
                     {49, "BDVENCCNHCOL", "01/07/2029"},
                     {52, "BDNOMPAICOL", "José Ribeiro"},
                     {53, "BDNOMMAECOL", "Maria Ribeiro"},
                     {54, "BDNOMCONJCOL", "Carlos Lima"},
                     {55, "BDCODCIDNASCCONJ", "4209102"},
                     {56, "BDDATANASCCONJCOL", "30/11/1988"},
                     {57, "BDCODCLA", "0"},
                     {58, "BDCODTFUC", "3"},
                     {60, "BDSALINICOL", "3250,00"},
                     {61, "BDHORASMENSAISCOL", "220,00"},
                     {62, "BDHORASSEMANAISCOL", "44"},
                     {63, "BDHORASDIARIASCOL", "7,33"},
                     {64, "BDPERCINSALUBCOL", "20,00"},
                     {65, "BDINCIDINSALUBCOL", "2"},
                     {66, "BDPERCPERCULCOL", "0"},
                     {67, "BDINCIDPERICULCOL", "0"},
                     {68, "BDPERCNOTURNOCOL", "20"},
                     {69, "BDINCIDNOTURNOCOL", "1"},
                     {70, "BDCALCVALREFCOL", "1"},
                     {71, "BDDIASPRAZO1COL", "45"},
                     {72, "BDDIASPRAZO2COL", "45"},
                     {73, "BDOBSCOL", "Admitida pelo RH web"},
                     {74, "BDCODQH", "1"},
                     {75, "BDDSERIECTPSCOL", "3"},
                     {76, "BDTIPOADMCOL", "2"},
                     {77, "BDDESCCONTSINCOL", "0"},
                     {80, "BDCODBAN", "2"},
                     {81, "BDCTADEPCOL", "10027"},
                     {82, "BDTIPOCTACOL", "2"}, // savings (1 here) is 2 in the web HR
                     {83, "BDADIANTAMENTO", "TRUE"},
                     {84, "BDREGIMEPARCIALCOL", "0"},
                     {85, "BDREGIMETRAB", "1"},
                     {86, "BDSINDICALIZADOCOL", "1"},
                     {87, "BDCODSINTRAB", "2"},
                     {89, "BDFICHAREGCOL", "F-901"},
                     {90, "BDLIVROREGCOL", "L2"},
                     {91, "BDNROFOLHAREGCOL", "88"},
                     {92, "BDDATAADICCOL", "02/03/2026"},
                     {93, "BDNATUOCUPCOL", "1"},
                     {94, "BDCODTIPOCONTRATO", "1"},
                     {96, "BDNUMRICCOL", "R1"},
                     {97, "BDORGAORICCOL", "SSP/SC"},
                     {98, "BDDATAEMIRICCOL", "02/01/2012"},
                     {99, "BDNUMRNECOL", "V123456-7"},
                     {100, "BDORGAORNECOL", "DPF"},
                     {101, "BDDATAEMIRNECOL", "10/02/2015"},
                     {102, "BDREGPROF", "CRC-123"},
                     {103, "BDORGAOOCCOL", "CRC"},
                     {104, "BDDATAEMIOCCOL", "03/03/2015"},
                     {105, "BDCASADOBR", "0"},
                     {106, "BDFILHOSBR", "0"},
                     {107, "BDCODPAISRES", "160"},
                     {108, "BDLOGRESTRCOL", "Av. Corrientes"},
                     {109, "BDNUMESTRCOL", "800"},
                     {110, "BDBAIESTRCOL", "San Nicolás"},
                     {111, "BDNOMCIDESTRCOL", "Buenos Aires"},
                     {112, "BDCODPOSTESTRCOL", "C1043"},
                     {115, "BDOBSDEFFISCOL", "Mobilidade reduzida"},
                     {117, "BDCODCIDNASC", "4202404"},
                     {119, "BDCODAG", "1"},
                     {123, "BDREGJORTRAB", "1"},
                     {124, "BDDATAFIMPRAZO1COL", "16/04/2026"},
                     {125, "BDDATAFIMPRAZO2COL", "31/05/2026"},
                     {127, "BDDATAVALOCCOL", "03/03/2027"},
                     {129, "BDCOMPLESTRCOL", "Piso 2"},
                     {131, "BDDATAEMICNH", "01/07/2019"},
                     {132, "BDDIGCTADEPCOL", "4"},
                     {133, "BDFORMAPAGTOCOL", "0"},
                     {134, "BDCALCVALTRANSCOL", "0"},
                     {143, "BDTIPOCERTCIVILCOL", "1"},
                     {144, "BDTERMOCERTCIVILCOL", "1234567"},
                     {145, "BDCARTORIOCERTCIVILCOL", "1º Ofício"},
                     {146, "BDLIVROCERTCIVILCOL", "A-12"},
                     {147, "BDFOLHACERTCIVILCOL", "34"},
                     {148, "BDCODCIDCERTCIVIL", "4202404"},
                     {149, "BDDATACERTCIVILCOL", "20/05/1990"},
                     {151, "BDOCORRENCIACOL", "1"},
                     {153, "BDSEGDESCOL", "0"},
                     {155, "BDVALORPREVPRIVNCOL", "150,50"},
                     {157, "BDCATEGORIAESOCIAL", "101"},
                     {158, "BDMODOPAGTOCOL", "2"}, // cash (1 here) is 2 in the web HR
                     {159, "BDPERCCOMISSAO", "0"},
                     {161, "BDCALCVALREFCOL", "1"},
                     {164, "BDCOTADEF", "1"},
                     {165, "BDDEFFIS", "1"}, // JSON true
                     {166, "BDDEFAUD", "0"},
                     {167, "BDDEFVIS", "0"},
                     {168, "BDDEFINT", "0"},
                     {169, "BDDEFMEN", "0"},
                     {170, "BDREAB", "0"},
                     {171, "BDCODCLE", "3"}, // condition 4 (Mercosul) is 3 in the web HR, which starts at 0
                     {172, "BDCONDICAOINGRESSO", "3"},
                     {173, "BDTEMPORESIDENCIA", "1"},
                     {174, "BDCNPJEMPANT", "12.345.678/0001-90"},
                     {175, "BDTRANSONUS", "0"},
                     {176, "BDUFCNH", "PR"},
                     {179, "BDREGPREV", "1"},
                     {182, "BDSTATUSQC", "SIM"},
                     {183, "BDCODPAISNAS", "1058"},
                     {184, "BDPERCADISAL", "40,00"},
                     {185, "BDTIPOJORNADA", "2"},
                     {186, "BDDESCTPJORNADA", "Jornada com horário diário e folga fixos"},
                     {189, "BDDEFCOL", "1"},
                     {190, "bdUtilizaDescSimplificado", "1"},
                     {191, "BDFICHAREGANT", "A77"},
                 });
}

TEST(JsonColaboradorZubra, AContributorFillsItsOwnLineInTheWebHRsCodesOfItsCombos) {
    Json j = Admissao();
    j["tipo"] = "contribuinte";
    j["entradaData"] = "2026-03-09";
    j["baixaData"] = "31/12/2026";
    j["classeId"] = 9;           // contributor class 9 is the web HR's group 3
    j["estadoCivilId"] = 5;      // stable union: 6 in the web HR's list
    j["etniaId"] = 1;            // white: 1 in the web HR's list
    j["tipoSanguineoId"] = 6;    // AB-: 7 in the web HR's list
    j["bancoModoPagamento"] = 2; // the member as the web HR names it wins over the layout's spelling
    ConfereLinha(LinhaContribuinte(j), 127,
                 {
                     {0, "(record code)", "4"},
                     {1, "BDCODEMP", "1"},
                     {2, "BDIDZUBRA", "5521"},
                     {3, "BDCODCOL", "0"},
                     {4, "BDNOMCOL", "Ana Paula Ribeiro"},
                     {5, "BDLOGRCOL", "40"},
                     {6, "BDENDCOL", "Rua XV de Novembro"},
                     {7, "BDNUMCOL", "1200"},
                     {8, "BDCOMPLCOL", "Ap. 3§ bloco B"},
                     {9, "BDCEPCOL", "89201-100"},
                     {10, "BDBAICOL", "Centro"},
                     {11, "BDCODCID", "4209102"},
                     {12, "BDDDDCELCOL", "047"},
                     {13, "BDCELCOL", "99111-2233"},
                     {14, "BDDDDCOL", "047"},
                     {15, "BDFONECOL", "3422-1100"},
                     {16, "BDEMAILCOL", "ana.ribeiro@exemplo.com.br"},
                     {17, "BDSEXOCOL", "0"},
                     {18, "BDDATANASCCOL", "14/05/1990"},
                     {19, "BDCODCIDNASCAUX", "4202404"},
                     {20, "BDCODPAIS", "1058"},
                     {21, "BDNOMMAECOL", "Maria Ribeiro"},
                     {22, "BDGRAUINSTCOL", "9"},
                     {23, "BDESTCIVCOL", "6"},
                     {24, "BDDATAADMCOL", "09/03/2026"}, // the entry date, not the admission
                     {25, "BDDATABAIXACOL", "31/12/2026"},
                     {26, "BDRGCOL", "4.567.890"},
                     {27, "BDORGEMIRGCOL", "SSP"},
                     {28, "BDDATAEMIRGCOL", "10/01/2008"},
                     {29, "BDCODUFRG", "SC"},
                     {30, "BDCPFCOL", "123.456.789-09"},
                     {31, "BDTITELEICOL", "012345678901"},
                     {32, "BDZONAELEICOL", "105"},
                     {33, "BDSECAOELEICOL", "0231"},
                     {35, "BDPISCOL", "123.45678.90-1"},
                     {36, "BDSALINICOL", "3250,00"},
                     {37, "BDCODTFUC", "3"},
                     {38, "BDCODCLA", "3"},
                     {39, "BDNOMPAICOL", "José Ribeiro"},
                     {40, "BDCNHCOL", "01234567890"},
                     {41, "BDCATCNHCOL", "B"},
                     {42, "BDVENCCNHCOL", "01/07/2029"},
                     {43, "BDDATAEMICNH", "01/07/2019"},
                     {44, "BDNUMRICCOL", "R1"},
                     {45, "BDORGAORICCOL", "SSP/SC"},
                     {46, "BDDATAEMIRICCOL", "02/01/2012"},
                     {47, "BDNUMOCCOL", "CRC-123"},
                     {48, "BDORGAOOCCOL", "CRC"},
                     {49, "BDDATAEMIOCCOL", "03/03/2015"},
                     {50, "BDNUMRNECOL", "V123456-7"},
                     {51, "BDORGAORNECOL", "DPF"},
                     {52, "BDDATAEMIRNECOL", "10/02/2015"},
                     {53, "BDCODPAISRES", "160"},
                     {54, "BDLOGRESTRCOL", "Av. Corrientes"},
                     {55, "BDNUMESTRCOL", "800"},
                     {56, "BDBAIESTRCOL", "San Nicolás"},
                     {57, "BDNOMCIDESTRCOL", "Buenos Aires"},
                     {58, "BDCODPOSTESTRCOL", "C1043"},
                     {59, "BDCASADOBR", "0"},
                     {60, "BDFILHOSBR", "0"},
                     {62, "BDOBSDEFFISCOL", "Mobilidade reduzida"},
                     {63, "BDOBSCOL", "Admitida pelo RH web"},
                     {64, "BDCODCIDNASC", "4202404"},
                     {65, "BDCOMPLESTRCOL", "Piso 2"},
                     {66, "BDDATAVALOCCOL", "03/03/2027"},
                     {67, "BDCODPAISNAS", "1058"},
                     {68, "BDNOMCONJCOL", "Carlos Lima"},
                     {69, "BDDATANASCCONJCOL", "30/11/1988"},
                     {70, "BDCODCIDNASCCONJ", "4209102"},
                     {71, "BDCORCOL", "1"},
                     {72, "BDCTPSCOL", "1234567"},
                     {73, "BDSERIECTPSCOL", "0012"},
                     {74, "BDDSERIECTPSCOL", "3"},
                     {75, "BDDATAEMICTPSCOL", "01/03/2008"},
                     {76, "BDCODUF", "SC"},
                     {84, "BDDATACADCOL", "25/02/2026"},
                     {85, "BDVALORPREVPRIVNCOL", "150,50"},
                     {88, "BDOCORRENCIACOL", "1"},
                     {91, "BDCATEGORIAESOCIAL", "101"},
                     {93, "BDREGPREV", "1"},
                     {94, "BDREGJORTRAB", "1"},
                     {95, "BDCODQH", "1"},
                     {96, "BDFORMAPAGTOCOL", "0"},
                     {97, "BDCODBAN", "2"},
                     {98, "BDCODAG", "1"},
                     {99, "BDCTADEPCOL", "10027"},
                     {100, "BDDIGCTADEPCOL", "4"},
                     {101, "BDTIPOCTACOL", "2"},
                     {102, "BDMODOPAGTOCOL", "1"}, // cheque (2 here) is 1 in the web HR
                     {103, "BDSTATUSQC", "SIM"},
                     {105, "BDDATAADICCOL", "02/03/2026"},
                     {106, "BDCOTADEF", "1"},
                     {107, "BDDEFFIS", "1"},
                     {108, "BDDEFMEN", "0"},
                     {109, "BDDEFAUD", "0"},
                     {110, "BDDEFVIS", "0"},
                     {111, "BDDEFINT", "0"},
                     {112, "BDREAB", "0"},
                     {113, "BDDEFCOL", "1"},
                     {114, "BDTIPOSANGUECOL", "7"},
                     {117, "BDALTURACOL", "1,68"},
                     {118, "BDPESOCOL", "61,5"},
                     {120, "BDDATAEMIPISCOL", "01/06/2009"},
                     {121, "BDCODCLE", "3"},
                     {122, "BDCONDICAOINGRESSO", "3"},
                     {123, "BDTEMPORESIDENCIA", "1"},
                     {124, "BDUFCNH", "PR"},
                 });
    // Without an entry date the contributor's admission date is its start.
    j.erase("entradaData");
    EXPECT_EQ(LinhaContribuinte(j)[24], "02/03/2026");
}

TEST(JsonColaboradorZubra, DatesBecomeDayMonthYearAndEmptyOrNullDatesStayEmpty) {
    struct Caso {
        Json valor;
        const char *esperado;
    } casos[] = {
        {"10/01/2008", "10/01/2008"},
        {"2008-01-10", "10/01/2008"},
        {"10-01-2008", "10/01/2008"},
        {"2008-01-10T00:00:00-03:00", "10/01/2008"},
        {"2008-01-10 08:30:00", "10/01/2008"},
        {"29/02/2024", "29/02/2024"}, // 2024 is a leap year
        {nullptr, ""},
        {"null", ""},
        {" NULL ", ""},
        {"", ""},
        {"00/00/0000", ""},
        {"0000-00-00", ""},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(PosicaoColaborador("rgEmissao", c.valor, 35), c.esperado) << c.valor.dump();
    // The admission and birth dates are checked by the record class, with its own messages: a text that
    // is no date reaches it unchanged.
    EXPECT_EQ(PosicaoColaborador("admissaoData", "31/02/2026", 31), "31/02/2026");
    EXPECT_EQ(PosicaoColaborador("nascimentoData", "1990-05-14", 28), "14/05/1990");
    // The first-licence flag of the layout is no date: the date position stays empty.
    EXPECT_EQ(PosicaoColaborador("cnhPrimeiraHabilitacao", "2010-04-01", 177), "01/04/2010");
    EXPECT_EQ(PosicaoColaborador("cnhPrimeiraHabilitacao", 1, 177), "");
}

TEST(JsonColaboradorZubra, DecimalNumbersTravelWithADecimalCommaAndIntegersAsDigits) {
    struct Caso {
        const char *membro;
        Json valor;
        int pos;
        const char *esperado;
    } casos[] = {
        {"salarioInicial", "2000,50", 60, "2000,50"},
        {"salarioInicial", "2000.50", 60, "2000,50"},
        {"salarioInicial", 2000.5, 60, "2000,5"},
        {"salarioInicial", 2500, 60, "2500"},
        {"salarioInicial", "1.5E3", 60, "1500"},
        {"salarioInicial", " 1412,00 ", 60, "1412,00"},
        {"salarioInicial", "+1412", 60, "1412"},
        {"salarioInicial", nullptr, 60, ""},
        {"percentualComissao", "20,75", 159, "20,75"},
        {"empresaId", "7", 1, "7"},
        {"empresaId", 7.0, 1, "7"},
        {"grauInstrucaoId", "07", 29, "7"},
        {"categoriaeSocialId", "103", 157, "103"},
        {"sindicalizado", true, 86, "1"},
        {"sindicalizado", false, 86, "0"},
        {"recebeAdiantamento", 0, 83, "FALSE"},
        {"recebeAdiantamento", nullptr, 83, ""},
        {"bancoContaTipoId", 0, 82, "1"}, // checking account
        {"bancoContaTipoId", 2, 82, "3"}, // salary account
        {"estrangeiroCondicaoIngresso", 0, 172, ""},
        {"qualificacaoStatus", 2, 182, "NAO"},
        {"qualificacaoStatus", 1, 182, ""},
        {"qualificacaoStatus", "QUALIFICADO", 182, "QUALIFICADO"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(PosicaoColaborador(c.membro, c.valor, c.pos), c.esperado) << c.membro << " " << c.valor.dump();
}

TEST(JsonColaboradorZubra, MissingUnknownAndOddlyWrittenMembers) {
    // A minimal admission: the members it lacks leave their positions empty.
    const std::vector<std::string> minima =
        LinhaColaborador(Json::parse(R"({"empresaId": 1, "nome": "Rui Alves", "admissaoData": "2026-03-02"})"));
    ASSERT_EQ(minima.size(), 192u);
    EXPECT_EQ(minima[4], "Rui Alves");
    EXPECT_EQ(minima[37], "");
    EXPECT_EQ(minima[60], "");
    // Members are found whatever their capitals; members the layout does not know are ignored, whatever
    // their value; an object or array as a text member keeps its JSON text.
    const std::vector<std::string> l = LinhaColaborador(Json::parse(
        R"({"EMPRESAID": 2, "Nome": "Rui Alves", "desconhecido": {"a": [1, 2]}, "salario": "x", "observacao": [1, "a"]})"));
    EXPECT_EQ(l[1], "2");
    EXPECT_EQ(l[4], "Rui Alves");
    EXPECT_EQ(l[73], "[1,\"a\"]");
    // A member that comes twice keeps its last value, as the JSON reader gives it.
    EXPECT_EQ(Campos(ConverteJSONPorClasse<Tjson_funcionario_contribuinte_php>(
                  R"({"empresaId": 1, "nome": "A", "nome": "B"})"))[4],
              "B");
}

//! The message a conversion stops with; empty when it does not stop.
std::string ErroDe(const std::string &texto) {
    try {
        ConverteJSONPorClasse<Tjson_funcionario_contribuinte_php>(texto);
    } catch (const EDadosInvalidos &e) {
        return e.what();
    }
    return "";
}

TEST(JsonColaboradorZubra, ValuesOfTheWrongKindAndUnreadableTextsStopTheRowWithWords) {
    struct Caso {
        const char *texto, *mensagem;
    } casos[] = {
        {"isto não é JSON", "texto ilegível como JSON (caractere 1)"},
        {R"({"empresaId": 1, "nome": "Rui")", "texto JSON incompleto"},
        {R"({"nome": "João", "empresaId": x})", "texto ilegível como JSON (caractere 31)"},
        {"[1, 2]", "o texto JSON não é um objeto"},
        {"{\"empresaId\": 1, \"nome\": \"Jo\xE3o\"}", "texto JSON fora de UTF-8 (caractere 29)"}, // Latin-1
        {"  ", "o registro não traz o objeto JSON"},
        {R"({"nome": "Rui Alves"})", "Empresa não informada: a tag \"empresaId\" é obrigatória"},
        {R"({"empresaId": null, "nome": "Rui Alves"})", "Empresa não informada: a tag \"empresaId\" é obrigatória"},
        {R"({"empresaId": "um"})", "O campo \"empresaId\" deve ser um número inteiro: um"},
        {R"({"empresaId": 1, "sexo": "F"})", "O campo \"sexo\" deve ser um número inteiro: F"},
        {R"({"empresaId": "1.000"})", "O campo \"empresaId\" deve ser um número inteiro: 1.000"},
        {R"({"empresaId": 1, "salarioInicial": "2.000,50"})",
         "O campo \"salarioInicial\" deve ser um número com vírgula decimal, sem separador de milhar: 2.000,50"},
        {R"({"empresaId": 1, "salarioInicial": "R$ 2000"})",
         "O campo \"salarioInicial\" deve ser um número com vírgula decimal, sem separador de milhar: R$ 2000"},
        {R"({"empresaId": 1, "rgEmissao": "31/02/2022"})",
         "O campo \"rgEmissao\" deve ser uma data DD/MM/AAAA: 31/02/2022"},
        {R"({"empresaId": 1, "rgEmissao": "10/01/08"})",
         "O campo \"rgEmissao\" deve ser uma data DD/MM/AAAA: 10/01/08"},
        {R"({"empresaId": 1, "cnhVencimento": "29/02/2023"})",
         "O campo \"cnhVencimento\" deve ser uma data DD/MM/AAAA: 29/02/2023"},
        // what the line does not carry does not stop the row
        {R"({"empresaId": 1, "remuneracao": "muita", "dataIntegracao": "ontem"})", ""},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(ErroDe(c.texto), c.mensagem) << c.texto;
}

TEST(JsonColaboradorZubra, TheJsonRecordClassFillsItsPropertiesAsTheImportRelies) {
    // Properties of the base class: none; every member skipped, the object still made.
    const std::unique_ptr<Tjson_php> nada = Tjson_php::CreateClasse<Tjson_php>(R"({"nome": "x"})");
    EXPECT_EQ(nada->Valor("nome"), "");
    EXPECT_EQ(nada->GetStringImportacao(), "");
    EXPECT_TRUE(nada->FErroLeitura.empty());
    // An unreadable text gives the initial values and the reason.
    const auto ilegivel = Tjson_php::CreateClasse<Tjson_funcionario_contribuinte_php>("{");
    EXPECT_EQ(ilegivel->Valor("empresaId"), "");
    EXPECT_FALSE(ilegivel->FErroLeitura.empty());
    EXPECT_THROW(LinhaImportacao(*ilegivel), EDadosInvalidos);
    // The members in the order of the text, and the customisation code given before the line.
    const std::optional<TParesJson> pares = Tjson_php::GetUnMarshal(R"({"b": 1, "a": null, "c": [1]})");
    ASSERT_TRUE(pares);
    ASSERT_EQ(pares->size(), 3u);
    EXPECT_EQ((*pares)[0].first, "b");
    EXPECT_EQ(TextoDoValorJson((*pares)[1].second), "null");
    EXPECT_EQ(TextoDoValorJson((*pares)[2].second), "[1]");
    auto obj = Tjson_php::CreateClasse<Tjson_funcionario_contribuinte_php>(R"({"empresaId": 1})");
    WP_PERSONALIZACAO_CODIGO = 80123;
    LinhaImportacao(*obj);
    WP_PERSONALIZACAO_CODIGO = 0;
    EXPECT_EQ(obj->CodigoPersonalizacao(), 80123);
}

//! The record code's JSON class table: the codes that convert and those whose rows give an empty line.
TEST(JsonColaboradorZubra, TheJsonRecordClassOfEachCodeAndItsForm) {
    EXPECT_EQ(ClassesJSONZubra().size(), 39u); // codes 116 and 117 share one class
    EXPECT_STREQ(ClasseJSONZubra(3)->Classe, "Tjson_funcionario_contribuinte_php");
    EXPECT_STREQ(ClasseJSONZubra(4)->Form, "frCadContribuintes");
    EXPECT_STREQ(ClasseJSONZubra(57)->Classe, ClasseJSONZubra(56)->Classe);
    EXPECT_STREQ(ClasseJSONZubra(117)->Classe, ClasseJSONZubra(116)->Classe);
    EXPECT_STREQ(ClasseJSONZubra(121)->Form, "");
    EXPECT_EQ(ClasseJSONZubra(2), nullptr);
    EXPECT_EQ(ClasseJSONZubra(112), nullptr);
}

class JsonZubraBanco : public test::DemoDatabaseTest {
protected:
    ~JsonZubraBanco() override { FControleUsuario().Recarrega(); }
    //! Evaluates a formula of the record class on a value of the line.
    std::string Avalia(const std::string &formula) {
        const Variant v = parser.Execute(formula, 1, std::to_string(parser.RefEmUso()), "", "", 0, "", nullptr);
        return v.AsString();
    }
    TParserZUBRA parser{nullptr};
};

// What the record class stores is what the JSON says: its formula on the line's value gives the JSON's code.
TEST_F(JsonZubraBanco, TheRecordClassesFormulasGiveBackTheJsonsCodes) {
    // The web HR's groups 3 and 2 are this system's groups 9 and 12, whose classes these are.
    Exec("INSERT INTO QRH_BASE_TCLASSE (BDCODCLA, BDDESCCLA, BDGRUPOCLA) VALUES (9, 'Contribuinte individual', 9)");
    Exec("INSERT INTO QRH_BASE_TCLASSE (BDCODCLA, BDDESCCLA, BDGRUPOCLA) VALUES (12, 'Pró-labore', 12)");
    struct Caso {
        int codigo;
        const char *membro;
        int valor, pos;
        const char *formula; // "%" is the line's value
    } casos[] = {
        {3, "bancoContaTipoId", 0, 82, "GetConvTipoConta('%')"},
        {3, "bancoContaTipoId", 1, 82, "GetConvTipoConta('%')"},
        {3, "bancoContaTipoId", 2, 82, "GetConvTipoConta('%')"},
        {3, "vbancoModoPagamento", 0, 158, "GetBanco_ModoPgto('%')"},
        {3, "vbancoModoPagamento", 1, 158, "GetBanco_ModoPgto('%')"},
        {3, "vbancoModoPagamento", 2, 158, "GetBanco_ModoPgto('%')"},
        {3, "vbancoModoPagamento", 3, 158, "GetBanco_ModoPgto('%')"},
        {3, "estrangeiroCondicaoIngresso", 1, 172, "GetCondIngressoEstrangeiro('%')"},
        {3, "estrangeiroCondicaoIngresso", 7, 172, "GetCondIngressoEstrangeiro('%')"},
        {3, "qualificacaoStatus", 2, 182, "GetStatusQC('%')"},
        {3, "qualificacaoStatus", 3, 182, "GetStatusQC('%')"},
        {4, "estadoCivilId", 0, 23, "ConverteCamposComboBox(8, '%')"},
        {4, "estadoCivilId", 4, 23, "ConverteCamposComboBox(8, '%')"},
        {4, "estadoCivilId", 6, 23, "ConverteCamposComboBox(8, '%')"},
        {4, "etniaId", 0, 71, "ConverteCamposComboBox(4, '%')"},
        {4, "etniaId", 3, 71, "ConverteCamposComboBox(4, '%')"},
        {4, "etniaId", 5, 71, "ConverteCamposComboBox(4, '%')"},
        {4, "tipoSanguineoId", 0, 114, "ConverteCamposComboBox(1, '%')"},
        {4, "tipoSanguineoId", 1, 114, "ConverteCamposComboBox(1, '%')"},
        {4, "tipoSanguineoId", 8, 114, "ConverteCamposComboBox(1, '%')"},
        {4, "classeId", 9, 38, "GetCodClasseContribuinte('%')"},
        {4, "classeId", 12, 38, "GetCodClasseContribuinte('%')"},
    };
    for (const Caso &c : casos) {
        Json j = Admissao();
        j.erase("bancoModoPagamento");
        j[c.membro] = c.valor;
        const std::vector<std::string> linha = c.codigo == 3 ? LinhaColaborador(j) : LinhaContribuinte(j);
        const std::string formula = StringReplace(c.formula, "%", linha.at(static_cast<size_t>(c.pos)));
        EXPECT_EQ(Avalia(formula), std::to_string(c.valor)) << c.membro << " " << c.valor << ": " << formula;
    }
}

TEST_F(JsonZubraBanco, TheConversionAsksThePermissionOfTheCodesFormFirst) {
    TImportacaoZUBRAMgr mgr;
    const std::string json = R"({"empresaId": 1, "nome": "Rui Alves"})";
    EXPECT_EQ(Campos(mgr.GetConverteJSON(3, json)).size(), 192u);
    EXPECT_EQ(Campos(mgr.GetConverteJSON(4, json)).size(), 127u);
    EXPECT_EQ(mgr.GetConverteJSON(2, json), "");   // no JSON record class
    EXPECT_EQ(Campos(mgr.GetConverteJSON(5, json)).size(), 25u); // the dependant's line
    EXPECT_EQ(mgr.GetConverteJSON(999, json), ""); // no such code
    // The user may open the contributors' form only: an employee's JSON is not read at all, not even to
    // find it unreadable.
    Exec("INSERT INTO QRH_USUARIOS_FORMS (BDCODUSU, BDFORM) VALUES (" + std::to_string(ContextoHost().CodUsuario) +
         ", 'frCadContribuintes')");
    FControleUsuario().Recarrega();
    EXPECT_EQ(mgr.GetConverteJSON(3, "isto não é JSON"), "");
    EXPECT_EQ(Campos(mgr.GetConverteJSON(4, json)).size(), 127u);
}

TEST_F(JsonZubraBanco, ABadJsonRowIsAnErrorLineOfTheRunAndTheOthersGoOn) {
    Exec("DELETE FROM QRH_ZUBRA_TREGISTRO");
    auto registro = [](int reg, const std::string &json) {
        ConexaoAtual()->Execute(
            "INSERT INTO QRH_ZUBRA_TREGISTRO (BDCODEMP, BDCODARQ, BDCODREG, BDCODTIPOIMPORTACAO, BDCODTIPO, "
            "BDCHAVEARQIND, BDJSON, BDJSONVALUE) VALUES (1, 50, ?, 257, 3, ?, 'TRUE', ?)",
            {Variant(reg), Variant("J" + std::to_string(reg)), Variant(json)});
    };
    registro(1, R"({"empresaId": 1, "nome": "Rui Alves", "salarioInicial": "1.412,00"})");
    registro(2, R"({"empresaId": 1, "nome": "Rui Alves")");
    TRecordingDialogs dialogos;
    const DialogsGuard guarda(dialogos);
    TImportacaoZUBRAMgr mgr;
    mgr.FSemBaixar = true;
    mgr.Execute();
    ASSERT_EQ(mgr.FErros.size(), 2u);
    EXPECT_EQ(mgr.FErros[0].Registro, "1.50.1");
    EXPECT_EQ(mgr.FErros[0].Mensagem,
              "Erro ao importar arquivo JSON. Verificar dados do colaborador: Rui Alves: O campo \"salarioInicial\" "
              "deve ser um número com vírgula decimal, sem separador de milhar: 1.412,00");
    EXPECT_EQ(mgr.FErros[1].Mensagem, "Formato JSON inválido: texto JSON incompleto");
    // both collaborator rows are marked failed
    EXPECT_EQ(test::LinhasDe("select BDCODREG, BDSTATUS from QRH_ZUBRA_TREGISTRO order by 1"),
              (std::vector<std::string>{"1|1", "2|1"}));
}

TEST(LeiauteJsonColaboradorZubra, TheLayoutHolds195FieldsOfRecordZeroThatTheJsonClassReads) {
    TImportacaoZUBRAMgr mgr;
    EXPECT_EQ(mgr.GetDescLayout(), "Layout Importação Colaboradores JSON");
    EXPECT_EQ(SplitString(mgr.GetObservacaoLayout(), '\r').size(), 5u);
    TDAOFactory *registros = mgr.GetRegistrosLayout();
    ASSERT_EQ(registros->RecordCount(), 1);
    registros->First();
    EXPECT_EQ(registros->FieldByName("Descricao").AsString(), "Registros");
    TDAOFactory *campos = mgr.GetLayout();
    ASSERT_EQ(campos->RecordCount(), 195);
    int chave = 0, semCircunflexo = 0;
    for (campos->First(); !campos->Eof(); campos->Next()) {
        ++chave;
        EXPECT_EQ(campos->FieldByName("bdregistro").AsCurrency(), Currency());
        EXPECT_EQ(campos->FieldByName("bdChave").AsInteger(), chave);
        std::string membro = campos->FieldByName("bdCampo").AsString();
        if (membro[0] == '^')
            membro.erase(0, 1);
        else
            ++semCircunflexo;
        // every field of the layout is a member the collaborator JSON class reads
        const auto obj = Tjson_php::CreateClasse<Tjson_funcionario_contribuinte_php>(Json{{membro, nullptr}}.dump());
        EXPECT_TRUE(obj->Informado(membro)) << chave << " " << membro;
        const std::string obs = campos->FieldByName("bdObservacao").AsString();
        if (chave == 62) {
            EXPECT_NE(obs.find("0\tNão informado"), std::string::npos);
        }
        if (chave == 39 || chave == 40 || chave == 140 || chave == 141) {
            EXPECT_NE(obs.find('"'), std::string::npos) << chave;
        }
    }
    EXPECT_EQ(semCircunflexo, 2); // estrangeiroComFilhoBrasileiro and vbancoModoPagamento
    campos->First();
    EXPECT_EQ(campos->FieldByName("bdCampo").AsString(), "^tipo");
    campos->Last();
    EXPECT_EQ(campos->FieldByName("bdCampo").AsString(), "^qualificacaoOrientacao");
    EXPECT_EQ(campos->FieldByName("bdSignificado").AsString(), "Qualificacao - ^Orientação");
}

} // namespace json_zubra_teste
} // namespace folha
