// The layout of the web HR's collaborator JSON object, as the import shows it to the people who prepare
// such objects: one record of 195 fields, each with its meaning and the rules of its value. The texts
// are help texts only (the import does not read them); their carets and line breaks ("\r") are rendered
// by the host.
#include "import/webhr/uImportacaoZUBRADBMGR.h"

namespace folha {

namespace {

// The observations that repeat.
std::string T(int n) { return "Campo texto.\r^Quantidade máxima de caracteres: " + std::to_string(n) + "."; }
std::string N(int n) { return "Campo número.\r^Quantidade máxima de caracteres: " + std::to_string(n) + "."; }
std::string D() { return "Campo texto.\rFormato ^DD/^MM/^AAAA\r^Ex.: 31/12/2022"; }
std::string I() { return "Campo ignorado."; }
std::string S() { return "Campo número.\r^Deve ser informado uns dos códigos abaixo:\r0 - ^Não\r1 - ^Sim"; }
std::string G() { return "Campo número.\r^Deve ser informado o Cód. do ^IBGE."; }
std::string P() { return "Campo número.\r^Deve ser informado o codigo da tabela de país, conforme tabela do sistema."; }
std::string V(const char *x) {
    return std::string("Campo numérico, usar virgula(,) como separador decimal.\r^Ex.: ") + x;
}
std::string M(const char *x) {
    return std::string(
               "Campo numérico, usar virgula(,) como separador decimal, sem ponto para separar o milhar.\r^Ex.: ") +
           x;
}
std::string C() {
    return "Campo número.\r^Deve ser informado uns dos códigos abaixo:\r0 - ^Nenhum\r1 - ^Salário base\r2 - ^Salário "
           "mínimo\r3 - ^Piso salarial\r4 - ^Base sindical";
}

//! The worker categories of eSocial table 01.
std::string CategoriasESocial() {
    return "^Campo número.\r^Deve ser informado uns dos códigos abaixo:"
           "\r 101 - ^Empregado - ^Geral, inclusive o empregado público da administração direta ou indireta contratado "
           "pela ^CLT"
           "\r 102 - ^Empregado - ^Trabalhador rural por pequeno prazo da ^Lei 11.718/2008"
           "\r 103 - ^Empregado - ^Aprendiz"
           "\r 104 - ^Empregado - ^Doméstico"
           "\r 105 - ^Empregado - ^Contrato a termo firmado nos termos da ^Lei 9.601/1998"
           "\r 106 - ^Trabalhador temporário - ^Contrato nos termos da ^Lei 6.019/1974"
           "\r 107 - ^Empregado - ^Contrato de trabalho ^Verde e ^Amarelo - sem acordo para antecipação mensal da "
           "multa rescisória do ^FGTS"
           "\r 108 - ^Empregado - ^Contrato de trabalho ^Verde e ^Amarelo - com acordo para antecipação mensal da "
           "multa rescisória do ^FGTS"
           "\r 111 - ^Empregado - ^Contrato de trabalho intermitente"
           "\r 201 - ^Trabalhador avulso portuário"
           "\r 202 - ^Trabalhador avulso não portuário"
           "\r 301 - ^Servidor público titular de cargo efetivo, magistrado, ministro de ^Tribunal de ^Contas, "
           "conselheiro de ^Tribunal de ^Contas e membro do ^Ministério ^Público"
           "\r 302 - ^Servidor público ocupante de cargo exclusivo em comissão"
           "\r 303 - ^Exercente de mandato eletivo"
           "\r 304 - ^Servidor público exercente de mandato eletivo, inclusive com exercício de cargo em comissão"
           "\r 305 - ^Servidor público indicado para conselho ou órgão deliberativo, na condição de representante do "
           "governo, órgão ou entidade da administração pública"
           "\r 306 - ^Servidor público contratado por tempo determinado, sujeito a regime administrativo especial "
           "definido em lei própria"
           "\r 307 - ^Militar dos ^Estados e ^Distrito ^Federal"
           "\r 308 - ^Conscrito"
           "\r 309 - ^Agente público - ^Outros"
           "\r 310 - ^Servidor público eventual"
           "\r 311 - ^Ministros, juízes, procuradores, promotores ou oficiais de justiça à disposição da ^Justiça "
           "^Eleitoral"
           "\r 312 - ^Auxiliar local de natureza permanente"
           "\r 313 - ^Servidor público exercente de atividade de instrutoria, capacitação, treinamento, curso ou "
           "concurso, ou convocado para pareceres técnicos ou depoimentos"
           "\r 314 - ^Militar das ^Forças ^Armadas"
           "\r 401 - ^Dirigente sindical - ^Informação prestada pelo sindicato"
           "\r 410 - ^Trabalhador cedido/exercício em outro órgão/juiz auxiliar - ^Informação prestada pelo "
           "cessionário/destino"
           "\r 501 - ^Dirigente sindical - ^Segurado especial"
           "\r 701 - ^Contribuinte individual - ^Autônomo em geral, exceto se enquadrado em uma das demais categorias "
           "de contribuinte individual"
           "\r 711 - ^Contribuinte individual - ^Transportador autônomo de passageiros"
           "\r 712 - ^Contribuinte individual - ^Transportador autônomo de carga"
           "\r 721 - ^Contribuinte individual - ^Diretor não empregado, com ^FGTS"
           "\r 722 - ^Contribuinte individual - ^Diretor não empregado, sem ^FGTS"
           "\r 723 - ^Contribuinte individual - ^Empresário, sócio e membro de conselho de administração ou fiscal"
           "\r 731 - ^Contribuinte individual - ^Cooperado que presta serviços por intermédio de cooperativa de "
           "trabalho"
           "\r 734 - ^Contribuinte individual - ^Transportador cooperado que presta serviços por intermédio de "
           "cooperativa de trabalho"
           "\r 738 - ^Contribuinte individual - ^Cooperado filiado a cooperativa de produção"
           "\r 741 - ^Contribuinte individual - ^Microempreendedor individual"
           "\r 751 - ^Contribuinte individual - ^Magistrado classista temporário da ^Justiça do ^Trabalho ou da "
           "^Justiça ^Eleitoral que seja aposentado de regime próprio de previdência social"
           "\r 761 - ^Contribuinte individual - ^Associado eleito para direção de cooperativa, associação ou entidade "
           "de classe de qualquer natureza ou finalidade, bem como o síndico ou administrador eleito para exercer "
           "atividade de direção condominial, desde que recebam remuneração"
           "\r 771 - ^Contribuinte individual - ^Membro de conselho tutelar, nos termos da ^Lei 8.069/1990"
           "\r 781 - ^Ministro de confissão religiosa ou membro de vida consagrada, de congregação ou de ordem "
           "religiosa"
           "\r 901 - ^Estagiário"
           "\r 902 - ^Médico residente"
           "\r 903 - ^Bolsista"
           "\r 906 - ^Beneficiário do ^Programa ^Nacional de ^Prestação de ^Serviço ^Civil ^Voluntário";
}

struct TCampoLeiaute {
    std::string Campo, Significado, Observacao;
};

const std::vector<TCampoLeiaute> &CamposColaborador() {
    static const std::vector<TCampoLeiaute> campos{
        {"^tipo", "Tipo",
         "Campo texto.\r^Quantidade máxima de caracteres: 1.\r^Deve ser informado uns dos códigos abaixo:\r0 - "
         "^Colaborador\r1 - ^Contribuinte"}, // 1
        {"^empresaId", "Código da Empresa",
         "Campo número.\r^Quantidade máxima de caracteres: 6.\r^Deve ser um código de empresa válido, que "
         "exista no Tolvo/Novo Pelmar."}, // 2
        {"^funcionarioContribuinteId", "Código do funcionário ou contribuinte",
         "Campo número.\r^Quantidade máxima de caracteres: 6.\r^Se for informado 0 (zero) o processo de "
         "importação irá atribuir um código sequencial vago."},             // 3
        {"^vFuncionarioContribuinteId", "Campo ignorado", "Não informar."}, // 4
        {"^nome", "Nome", T(70)},                                           // 5
        {"^email", "E-mail", T(100)},                                       // 6
        {"^enderecoCep", "^CEP",
         "Campo texto.\r^Quantidade máxima de caracteres: 9.\r^Informar com a máscara de formato.\r^Ex.: "
         "12345-678"}, // 7
        {"^enderecoLogradouroId", "Tipo de Logradouro",
         "Campo número.\r^Deve ser informado uns dos códigos abaixo:\r0 - ^Nenhum\r1 - ^Aeroporto\r2 - "
         "^Alameda\r3 - ^Área\r4 - ^Avenida\r5 - ^Balneário\r6 - ^Beco,\r7 - ^Bloco\r8 - ^Campo\r9 - "
         "^Chácara\r10 - ^Colônia\r11 - ^Condomínio\r12 - ^Conjunto\r13 - ^Distrito\r14 - ^Esplanada\r15 - "
         "^Estação\r16 - ^Estrada\r17 - ^Favela\r18 - ^Fazenda\r19 - ^Feira\r20 - ^Galeria\r21 - ^Granja\r22 - "
         "^Jardim\r23 - ^Ladeira\r24 - ^Lago\r25 - ^Lagoa\r26 - ^Largo\r27 - ^Loteamento\r28 - ^Morro\r29 - "
         "^Núcleo\r30 - ^Outros\r31 - ^Parque\r32 - ^Passarela\r33 - ^Pátio\r34 - ^Praça\r35 - ^Praia\r36 - "
         "^Quadra\r37 - ^Recanto\r38 - ^Residencial\r39 - ^Rodovia\r40 - ^Rua\r41 - ^Setor\r42 - ^Sítio\r43 - "
         "^Travessa\r44 - ^Trecho\r45 - ^Trevo\r46 - ^Vale\r47 - ^Vereda\r48 -^ Via\r49 - ^Viaduto\r50 - "
         "^Viela\r51 - ^Vila"},                         // 8
        {"^endereco", "Endereço", T(60)},               // 9
        {"^enderecoNumero", "Número", T(11)},           // 10
        {"^enderecoComplemento", "Complemento", T(60)}, // 11
        {"^enderecoBairro", "Bairro", T(60)},           // 12
        {"^enderecoCidadeId", "Código da Cidade",
         "Campo número.\r^Deve ser informado o Cód. do ^IBGE.\r^O código ^IBGE pode ser encontrado no cadastro "
         "de cidades."},                                                                                      // 13
        {"^dddTelefone", "^DDD do telefone", "Campo texto.\r^Quantidade máxima de caracteres: 3.\r^Ex: 047"}, // 14
        {"^telefone", "Telefone", "Campo texto.\r^Quantidade máxima de caracteres: 15.\r^Ex.: 1234-6789"},    // 15
        {"^dddCelular", "^DDD do celular", "Campo texto.\r^Quantidade máxima de caracteres: 3.\r^Ex: 047"},   // 16
        {"^celular", "Celular", "Campo texto.\r^Quantidade máxima de caracteres: 15.\r^Ex.: 12345-6789"},     // 17
        {"^estrangeiroEnderecoPaisId", "Estrangeiro - ^País", P()},                                           // 18
        {"^estrangeiroEndereco", "Estrangeiro - ^Endereço", T(60)},                                           // 19
        {"^estrangeiroEnderecoNumero", "Estrangeiro - ^Número", T(11)},                                       // 20
        {"^estrangeiroComplemento", "Estrangeiro - ^Complemento", T(60)},                                     // 21
        {"^estrangeiroEnderecoBairro", "Estrangeiro - ^Bairro", T(50)},                                       // 22
        {"^estrangeiroEnderecoCidade", "Estrangeiro - ^Cidade", G()},                                         // 23
        {"^estrangeiroEnderecoCodPostal", "Estrangeiro - ^Código Postal", T(9)},                              // 24
        {"^tipoSanguineoId", "Tipo Sanguíneo",
         "Campo número.\r^Deve ser informado uns dos códigos abaixo:\r0 - ^Não Informado\r1 - ^A+\r2 - ^A-\r3 "
         "- ^B+\r4 - ^B-\r5 - ^AB+\r6 - ^AB-\r7 - ^O+\r8 - ^O-"}, // 25
        {"^etniaId", "Etnia",
         "Campo número.\r^Deve ser informado uns dos códigos abaixo:\r0 - ^Não Informado\r1 - ^Branco\r2 - "
         "^Preto\r3 - ^Amarelo\r4 - ^Pardo\r5 - ^Indígena"}, // 26
        {"^cabeloCorId", "Campo ignorado", I()},             // 27
        {"^olhoCorId", "Campo ignorado", I()},               // 28
        {"^sexo", "Sexo",
         "Campo texto.\r^Deve ser informado uns dos códigos abaixo:\r^0 - ^Feminino\r^1 - ^Masculino"}, // 29
        {"^ehDeficiente", "Deficiente", S()},                                                           // 30
        {"^deficienciaCota", "Deficiência ^Cota", S()},                                                 // 31
        {"^deficienciaFisica", "Deficiência ^Física",
         "Campo número..\r^Deve ser informado uns dos códigos abaixo:\r0 - ^Não\r1 - ^Sim"}, // 32
        {"^deficienciaAuditiva", "Deficiência ^Auditiva", S()},                              // 33
        {"^deficienciaVisual", "Deficiência ^Visual", S()},                                  // 34
        {"^deficienciaIntelectual", "Deficiência ^Intelectual",
         "Campo número..\r^Deve ser informado uns dos códigos abaixo:\r0 - ^Não\r1 - ^Sim"}, // 35
        {"^deficienciaMental", "Deficiência ^Mental", S()},                                  // 36
        {"^deficienciaReabilitado", "Deficiência ^Reabilitado", S()},                        // 37
        {"^deficienciaObservacao", "Deficiencia ^Observação", T(300)},                       // 38
        {"^altura", "Altura",
         "Campo numérico, usar virgula(,) como separador decimal.\r^Ex.: \"altura\": \"1,75\""},                 // 39
        {"^peso", "Peso", "Campo numérico, usar virgula(,) como separador decimal.\r^Ex.: \"peso\": \"60,50\""}, // 40
        {"^sinaisCorpo", "Campo ignorado", I()},                                                                 // 41
        {"^fotoNome", "Campo ignorado", I()},                                                                    // 42
        {"^foto", "Campo ignorado", I()},                                                                        // 43
        {"^paisNascimentoId", "País Nascimento", P()},                                                           // 44
        {"^nascimentoCidadeId", "Cidade Nascimento", G()},                                                       // 45
        {"^estadoCivilId", "Estado Civil",
         "Campo número.\r^Deve ser informado uns dos códigos abaixo:\r 0 - ^Solteiro \r 1 - ^Casado \r 2 - "
         "^Divorciado\r 3 - ^Viúvo\r 4 - ^Separado judicialmente\r 5 - ^União estável\r 6 - ^Outros "}, // 46
        {"^nascimentoData", "Data Nascimento", D()},                                                    // 47
        {"^grauInstrucaoId", "Grau Instrução",
         "Campo número.\r^Deve ser informado uns dos códigos abaixo:\r 01 - ^Analfabeto\r 02 - ^Ensino "
         "fundamental incompleto (1º-5º incompleto)\r 03 - ^Ensino fundamental incompleto (5º ano completo)\r "
         "04 - ^Ensino fundamental incompleto (6º-9º incompleto)\r 05 - ^Ensino fundamental completo\r 06 - "
         "^Ensino médio incompleto\r 07 - ^Ensino médio completo\r 08 - ^Educação superior incompleta\r 09 - "
         "^Educação superior completa\r 10 - ^Pós-^Graduação\r 11 - ^Mestrado completo\r 12 - ^Doutorado "
         "completo\r 13 - ^Pós-doutorado"},                                               // 48
        {"^paisNacionalidadeId", "País Nacionalidade", P()},                              // 49
        {"^estrangeiroDataChegadaBrasil", "Estrangeiro - ^Data Chegada Brasil", D()},     // 50
        {"^estrangeiroCasadoComBrasileiro", "Estrangeiro - ^Casado Com Brasileiro", S()}, // 51
        {"estrangeiroComFilhoBrasileiro", "Estrangeiro - ^Com Filho Brasileiro", S()},    // 52
        {"^rneNumero", "^RNE - ^Numero", T(14)},                                          // 53
        {"^rneOrgaoEmissor", "^RNE - ^Orgão Emissor", T(20)},                             // 54
        {"^rneEmissao", "^RNE - ^Emissão", D()},                                          // 55
        {"^estrangeiroCondicaoIngresso", "Estrangeiro - ^Condicão Ingresso",
         "Campo número.\r^Deve ser informado uns dos códigos abaixo:\r0 - ^Não informado\r1 - ^Refugiado\r2 - "
         "^Solicitante de refúgio\r3 - ^Permanência no ^Brasil em razão de reunião familiar\r4 - ^Beneficiado "
         "pelo acordo entre países do Mercosul\r5 - ^Dependente de agente diplomático e/ou consular de países "
         "que mantêm acordo de reciprocidade para o exercício de atividade remunerada no ^Brasil\r6 - "
         "^Beneficiado pelo ^Tratado de ^Amizade, ^Cooperação e ^Consulta entre a ^República ^Federativa do "
         "vBrasil e a ^República ^Portuguesa\r7 - ^Outra condição"}, // 56
        {"^estrangeiroTipoResidencia", "Estrangeiro - ^Tipo Residência",
         "Campo número.'^Deve ser informado uns dos códigos abaixo:\r^Deve ser informado uns dos códigos "
         "abaixo:\r0 - ^Não Informado\r1 - ^Prazo indeterminado\r2 - ^Prazo Determinado"}, // 57
        {"^admissaoData", "Data Admissão",
         "Campo texto.\r^Deve ser usado para informar data de admissão de colaboradores.\rFormato "
         "^DD/^MM/^AAAA\r^Ex.: 31/12/2022"}, // 58
        {"^entradaData", "Data Entrada",
         "Campo texto.\r^Deve ser usado para informar data de entrada do contribuinte.\rFormato "
         "^DD/^MM/^AAAA\r^Ex.: 31/12/2022"},     // 59
        {"^cadastroData", "Data Cadastro", D()}, // 60
        {"^admissaoTipoId", "Tipo Admissão",
         "Campo número.\r^Deve ser informado uns dos códigos abaixo:\r1 - ^Admissão no primeiro emprego\r2 - "
         "^Admissão com emprego anterior\r3 - ^Transferência com ônus\r4 - ^Transferência sem ônus\r5 - "
         "^Outros casos não previstos\r7 - ^Reversão\r9 - ^Exercício provisório de servidor oriundo do mesmo "
         "órgão/entidade ou de outro órgão/entidade\r10 - ^Readaptação\r11 - ^Redistribuição\r12 - ^Exercício "
         "descentralizado de servidor oriundo do mesmo órgão/entidade ou de outro órgão/entidade\r13 - "
         "^Remoção"}, // 61
        {"^contratoTipoId", "Tipo Contrato",
         "Campo número.\r^Deve ser informado uns dos códigos abaixo:\r0\tNão informado\r1 - ^Prazo "
         "indeterminado\r2 - ^Prazo determinado definido em dias com cláusula assecuratória de direito "
         "recíproco de rescisão antecipada\r3 - ^Prazo determinado definido em dias sem cláusula assecuratória "
         "de direito recíproco de rescisão antecipada\r4 - ^Prazo determinado, vinculado à ocorrência de um "
         "fato com cláusula assecuratória de direito recíproco de rescisão antecipada\r5 - ^Prazo determinado, "
         "vinculado à ocorrência de um fato sem cláusula assecuratória de direito recíproco de rescisão "
         "antecipada"}, // 62
        {"^ocupacaoNatureza", "Natureza Ocupação",
         "Campo número. \r^Deve ser informado uns dos códigos abaixo:\r0 - ^Não informado\r1 - ^Empregado "
         "em empresa do setor privado\r2 - ^Profissional liberal ou trabalhador sem vínculo empregatício\r3 "
         "- ^Empregador titular ou proprietário de empresa\r4 - ^Servidor público da administração "
         "direta\r5 - ^Servidor público de autarquia e fundação\r6 - ^Funcionário de empresa pública de "
         "economia mista\r7 - ^Declarante auferiu rend. capital, inclusive aluguel\r8 - ^Aposentado ou "
         "pensionista\r9 - ^Outros"}, // 63
        {"^cnpjEmpresaAnterior", "^CNPJ Empresa Anterior",
         "Campo texto.\rInformar quando se tratar de transferência\r^Quantidade máxima de caracteres: 18.\rEx: "
         "12.345.678/0001-90"}, // 64
        {"^transferenciaOnus", "^Transferência ônus ",
         "Campo número.\rInformar quando se tratar de transferência\r^Deve ser informado uns dos códigos "
         "abaixo:\r0 - ^Não\r1 - ^Sim"}, // 65
        {"^transferenciaData", "Data Transferência",
         "Campo texto.\rInformar quando se tratar de transferência\rFormato ^DD/^MM/^AAAA\r^Ex.: "
         "31/12/2022"},                                                                                // 66
        {"^adicionalTempoServicoInicio", "Início ^Adicional Tempo Serviço", D()},                      // 67
        {"^aposentadoriaData", "Data Aposentadoria", D()},                                             // 68
        {"^desligamentoData", "Data Desligamento", D()},                                               // 69
        {"^baixaData", "Data Baixa", D()},                                                             // 70
        {"^matriculaAnterior", "Matrícula Anterior", T(6)},                                            // 71
        {"^dataReintegracao", "Data Reintegração", D()},                                               // 72
        {"^cpf", "^CPF", "Campo texto.\r^Quantidade máxima de caracteres: 14.\r^Ex.: 123.456.789-01"}, // 73
        {"^nomeImagemCPF", "Campo ignorado", I()},                                                     // 74
        {"^imagemCPF", "Campo ignorado", I()},                                                         // 75
        {"^rg", "^RG", T(13)},                                                                         // 76
        {"^rgOrgaoEmissor", "^RG - ^Orgão Emissor", T(20)},                                            // 77
        {"^rgEmissao", "^RG - ^Emissão", D()},                                                         // 78
        {"^rgUf", "^RG - ^UF", T(2)},                                                                  // 79
        {"^nomeImagemRG", "Campo ignorado", I()},                                                      // 80
        {"^imagemRG", "Campo ignorado", I()},                                                          // 81
        {"^tituloEleitor", "Título Eleitor", T(13)},                                                   // 82
        {"^tituloEleitorZona", "Título Eleitor - ^Zona", T(5)},                                        // 83
        {"^tituloEleitorSecao", "Título Eleitor - ^Seção", T(5)},                                      // 84
        {"^nomeImagemTituloEleitor", "Campo ignorado", I()},                                           // 85
        {"^imagemTituloEleitor", "Campo ignorado", I()},                                               // 86
        {"^pisNumero", "^PIS - ^Número",
         "Campo texto.\r^Quantidade máxima de caracteres: 14.\rEx: 123.45678.90-1"}, // 87
        {"^pisEmissao", "^PIS - ^Emissão", D()},                                     // 88
        {"^nomeImagemPis", "Campo ignorado", I()},                                   // 89
        {"^imagemPis", "Campo ignorado", I()},                                       // 90
        {"^certificadoReservista", "Certificado Reservista", T(16)},                 // 91
        {"^registroCivilId", "Registro Civil",
         "Campo número.\r^Deve ser informado uns dos códigos abaixo:\r0 - ^Não informado\r1 - ^Certidão de "
         "nascimento\r2 - ^Certidão de casamento\r3 - ^Certidão de nascimento indígena\r4 - ^Certidão de "
         "óbito"},                                                                    // 92
        {"^registroCivilTermoMatricula", "Registro Civil - ^Termo Matricula", T(32)}, // 93
        {"^registroCivilCartorio", "Registro Civil - ^Cartorio", T(120)},             // 94
        {"^registroCivilLivro", "Registro Civil - ^Livro", T(8)},                     // 95
        {"^registroCivilFolha", "Registro Civil - ^Folha", T(4)},                     // 96
        {"^registroCivilCidadeId", "Registro Civil - ^Cidade", G()},                  // 97
        {"^registroCivilEmissao", "Registro Civil - ^Emissão", D()},                  // 98
        {"^carteiraTrabalho", "Carteira Trabalho", T(11)},                            // 99
        {"^carteiraTrabalhoSerie", "Carteira Trabalho - ^Serie", T(11)},              // 100
        {"^carteiraTrabalhoSerieDigito", "Carteira Trabalho - ^Serie Dígito", T(1)},  // 101
        {"^carteiraTrabalhoEmissao", "Carteira Trabalho - ^Emissão",
         "Campo texto.Formato ^DD/^MM/^AAAA\r^Ex.: 31/12/2022"},  // 102
        {"^carteiraTrabalhoUf", "Carteira Trabalho - ^UF", T(2)}, // 103
        {"^nomeImagemCTPS", "Campo ignorado", I()},               // 104
        {"^imagemCTPS", "Campo ignorado", I()},                   // 105
        {"^cnh", "^CNH", T(11)},                                  // 106
        {"^cnhUf", "^CNH - ^UF", T(2)},                           // 107
        {"^cnhCategoria", "^CNH - ^Categoria", T(2)},             // 108
        {"^cnhEmissao", "^CNH - ^Emissão", D()},                  // 109
        {"^cnhVencimento", "^CNH - ^Vencimento", D()},            // 110
        {"^cnhPrimeiraHabilitacao", "^CNH - ^Primeira Habilitação",
         "Campo texto.\r^Deve ser informado uns dos códigos abaixo:\r0 - ^Não\r1 - ^Sim"}, // 111
        {"^nomeImagemCNH", "Campo ignorado", I()},                                         // 112
        {"^imagemCNH", "Campo ignorado", I()},                                             // 113
        {"^ricNumero", "^RIC - ^Número", T(14)},                                           // 114
        {"^ricOrgaoEmissor", "^RIC - ^Órgão Emissor", T(20)},                              // 115
        {"^ricEmissao", "^RIC - ^Emissão", D()},                                           // 116
        {"^maeNome", "Nome mãe", T(70)},                                                   // 117
        {"^paiNome", "Nome pai", T(70)},                                                   // 118
        {"^conjugeNome", "Nome cônjuge", T(70)},                                           // 119
        {"^conjugeNascimentoCidadeId", "Cônjuge - ^Cidade nascimento", G()},               // 120
        {"^conjugeNascimentoData", "Cônjuge - ^Data Nascimento", D()},                     // 121
        {"^nomeSocial", "Nome Social", T(70)},                                             // 122
        {"^categoriaeSocialId", "Categoria ^eSocial", CategoriasESocial()},                // 123
        {"^fgtsOcorrenciaId", "^FGTS - ^Ocorrência",
         "^Campo número \r^Deve ser informado o código de ocorrência do ^FGTS:\r 0 - ^Nunca exposto a agente "
         "nocivo\r 1 - ^Não exposição a agente nocivo\r 2 - ^Exposto a agente nocivo (aposentado 15 anos "
         "serviço)\r 3 - ^Exposto a agente nocivo (aposentado 20 anos serviço)\r 4 - ^Exposto a agente nocivo "
         "(aposentado 25 anos serviço)\r 5 - ^Não exposição a agente nocivo (Mais de um vínculo)\r 6 - "
         "^Exposto a agente nocivo (aposentado 15 anos serviço) mais de um vínculo\r 7 - ^Exposto a agente "
         "nocivo (aposentado 20 anos serviço) mais de um vínculo\r 8 - ^Exposto a agente nocivo (aposentado 25 "
         "anos serviço) mais de um vínculo"},    // 124
        {"^fgtsConta", "^FGTS - ^Conta", T(11)}, // 125
        {"^regimePrevidenciario", "Regime previdenciário",
         "Campo número.\r^Deve ser informado uns dos códigos abaixo:\r0 - ^Não informado\r1 - ^RGPS - ^Regime "
         "^Geral da ^Previdência ^Social\r2 - ^RPPS - ^Regime ^Próprio de ^Previdência ^Social\r3 - ^RPPE - "
         "^Regime ^Próprio de ^Previdência ^Social no ^Exterior"}, // 126
        {"^regimeTrabalhistaId", "Regime Trabalhista",
         "Campo número.\r^Deve ser informado uns dos códigos abaixo:\r1 - ^CLT - Consolidação das Leis de "
         "Trabalho e legislações trabalhistas específicas\r2 - ^Estatutário/legislações específicas (servidor "
         "temporário, militar, agente político, etc.)\r"}, // 127
        {"^sindicatoId", "Sindicato",
         "Campo número.\r^Deve ser informado o código do sindicato, conforme tabela do sistema."}, // 128
        {"^sindicalizado", "Sindicalizado", S()},                                                  // 129
        {"^classeId", "Classe",
         "Campo número.\r^Deve ser informado o código da classe, conforme tabela do sistema."}, // 130
        {"^funcionario", "Campo ignorado", I()},                                                // 131
        {"^contribuinte", "Campo ignorado", I()},                                               // 132
        {"^centroCustoId", "Centro de Custo",
         "Campo texto.\r^Deve ser informado o código do Tomador, conforme tabela do sistema."}, // 133
        {"^departamentoId", "Departamento",
         "Campo número.\r^Deve ser informado o código do Centro de Custo, conforme tabela do sistema."}, // 134
        {"^cartaoPonto", "Campo ignorado", I()},                                                         // 135
        {"^fichaRegistro", "Ficha Registro", T(12)},                                                     // 136
        {"^livro", "Livro", T(10)},                                                                      // 137
        {"^folha", "Folha", T(4)},                                                                       // 138
        {"^regimeJornadaTrabalhoId", "Regime Jornada Trabalho",
         "Campo número.\r^Deve ser informado uns dos códigos abaixo:\r1 - Submetidos a horário de trabalho "
         "(Cap. II da CLT)\r2 - Atividade externa especificada no Inciso I do Art. 62 da CLT\r3 - Funções "
         "especificadas no Inciso II do Art. 62 da CLT\r4 - Empregados em regime de teletrabalho, inciso III "
         "do Art. 62 da CLT"}, // 139
        {"^tipoJornada", "Tipo Jornada",
         "Campo número.\r^Deve ser informado uns dos códigos abaixo:\r1, se \"^Excluído no ^eSocial "
         "^Simplificado\"  \r2, se \"^Jornada com horário diário e folga fixos\"\r3, se \"^Jornada 12 x 36 (12 "
         "horas de trabalho seguidas de 36 horas ininterruptas de descanso)\"\r4, se \"^Jornada com horário "
         "diário fixo e folga variável\"\r5, se \"^Jornada com horário diário fixo e folga fixa (no "
         "domingo)\"\r6, se \"^Jornada com horário diário fixo e folga fixa (exceto no domingo)\"\r7, se "
         "\"^Jornada com horário diário fixo e folga fixa (em outro dia da semana), com folga adicional "
         "periódica no domingo\"\r8, se \"^Turno ininterrupto de revezamento\r9, se \"^Demais tipos de "
         "jornada"}, // 140
        {"^tipoJornadaDescricao", "Tipo Jornada - ^Descrição",
         "Campo texto.\r^Quantidade máxima de caracteres: 100.\r^Deve ser informado uns dos textos abaixo, de "
         "acordo com o campo anterior:\r- \"^Excluído no ^eSocial ^Simplificado\"  \r- \"^Jornada com horário "
         "diário e folga fixos\"\r- \"^Jornada 12 x 36 (12 horas de trabalho seguidas de 36 horas "
         "ininterruptas de descanso)\"\r- \"^Jornada com horário diário fixo e folga variável\"\r- \"^Jornada "
         "com horário diário fixo e folga fixa (no domingo)\"\r- \"^Jornada com horário diário fixo e folga "
         "fixa (exceto no domingo)\"\r- \"^Jornada com horário diário fixo e folga fixa (em outro dia da "
         "semana), com folga adicional periódica no domingo\"\r- \"^Turno ininterrupto de revezamento\r- "
         "\"^Demais tipos de jornada"}, // 141
        {"^horarioNoturno", "Horário Noturno",
         "Campo número.\r^Deve ser informado uns dos códigos abaixo:\r0 - ^Não informado\r1 - ^Sim\r2 - "
         "^Não"}, // 142
        {"^tipoEscalaId", "Tipo Escala",
         "Campo número.\r^Deve ser informado uns dos códigos abaixo:\r0 - ^Normal\r1 - ^Revezamento"}, // 143
        {"^descansoSemanalId", "Descanso Semanal",
         "Campo número.\r^Deve ser informado uns dos códigos abaixo:\r0 - ^Não informado\r1 - ^Domingo\r2 - "
         "^Segunda-feira\r3 - ^Terça-feira\r4 - ^Quarta-feira\r5 - ^Quinta-feira\r6 - ^Sexta-feira\r7 - "
         "^Sábado"}, // 144
        {"^quadroHorarioId", "Quadro Horário",
         "Campo número.\r^Deve ser informado o código do quadro de horário, conforme tabela do sistema."}, // 145
        {"^cargoId", "Cargo",
         "Campo número.\r^Deve ser informado o código do cargo, conforme tabela do sistema."}, // 146
        {"^ocNumero", "Órgao de classe", T(20)},                                               // 147
        {"^ocOrgaoEmissor", "Órgao de classe - ^Orgão Emissor", T(20)},                        // 148
        {"^ocEmissao", "Órgao de classe - ^Emissao", D()},                                     // 149
        {"^ocValidade", "Órgao de classe - ^Validade", D()},                                   // 150
        {"^formaPagamento", "Forma Pagamento",
         "Campo número.\r^Deve ser informado uns dos códigos abaixo:\r0 - ^Mensal\r1 - ^Quinzenal\r2 - "
         "^Diário\r3 - ^Semanal"},                                                      // 151
        {"^funcionarioTipoId", "Campo ignorado", I()},                                  // 152
        {"^salarioInicial", "Salário inicial", M("2000,50")},                           // 153
        {"^remuneracao", "Remuneração", M("2500,75")},                                  // 154
        {"^percentualComissao", "Percentual Comissão", V("20,75")},                     // 155
        {"^horaMensal", "Hora Mensal", V("220,00")},                                    // 156
        {"^horaSemanal", "Hora Semanal", V("44,00")},                                   // 157
        {"^horaDiaria", "Hora Diaria", V("8,00")},                                      // 158
        {"^insalubridadeAdicional", "Insalubridade - ^Adicional", V("15,75")},          // 159
        {"^insalubridadeIncidenciaId", "Insalubridade - ^Incidência", C()},             // 160
        {"^periculosidadeAdicional", "Periculosidade - ^Adicional", V("15,75")},        // 161
        {"^periculosidadeIncidenciaId", "Periculosidade - ^Incidência", C()},           // 162
        {"^noturnoAdicional", "Adicional noturno", V("15,75")},                         // 163
        {"^noturnoIncidenciaId", "Adicional noturno - Incidência", C()},                // 164
        {"^valorPrevidenciaPrivada", "Valor Previdência Privada", M("1000,50")},        // 165
        {"^valorPrevidenciaPrivada13", "Valor Previdência Privada 13o.", M("1000,50")}, // 166
        {"^prazoExperiencia", "Prazo Experiência - dias",
         "Campo número inteiro.\r^Quantidade máxima de caracteres: 3.\rEx: 90"}, // 167
        {"^prazoExperienciaFim", "Data Fim do Prazo Experiência", D()},          // 168
        {"^prazoExperienciaProrrogacao", "Prazo Experiência Prorrogação - dias",
         "Campo número inteiro.\r^Quantidade máxima de caracteres: 3.\rEx: 90"},                // 169
        {"^prazoExperienciaProrrogacaoFim", "Data Fim do Prazo Experiência Prorrogação ", D()}, // 170
        {"^bancoId", "Banco - Código ^FEBRABAN", N(4)},                                         // 171
        {"^bancoContaAgencia", "Banco - ^Agência", T(10)},                                      // 172
        {"^bancoConta", "Banco - ^Conta", T(20)},                                               // 173
        {"^bancoContaDigito", "Banco - ^Conta Dígito", T(1)},                                   // 174
        {"^bancoContaTipoId", "Banco - ^Conta Tipo",
         "Campo número.\r^Deve ser informado uns dos códigos abaixo:\r0 - ^Conta corrente\r1 - ^Poupança\r2 - "
         "^Conta salário"}, // 175
        {"vbancoModoPagamento", "Banco - ^Modo Pagamento",
         "Campo número.\r^Deve ser informado uns dos códigos abaixo:\r0 - ^Depósito em conta\r1 - ^Dinheiro\r2 "
         "- ^Cheque\r3 - ^Ordem de pagamento"},                             // 176
        {"^cartaoSalario", "Campo ignorado", I()},                          // 177
        {"^recebeValeRefeicao", "Recebe Vale Refeição", S()},               // 178
        {"^cartaoVR", "Campo ignorado", "Campo texto.\rCampo ignorado."},   // 179
        {"^recebeValeAlimentacao", "Recebe Vale Alimentação", S()},         // 180
        {"^cartaoVA", "Campo ignorado", I()},                               // 181
        {"^recebeValeTransporte", "Recebe Vale Transporte", S()},           // 182
        {"^cartaoVT", "Campo ignorado", I()},                               // 183
        {"^percentualAdiantamento", "Percentual Adiantamento", V("20,75")}, // 184
        {"^contribuicaoSindical", "Contribuição Sindical", S()},            // 185
        {"^recebeAdiantamento", "Recebe Adiantamento", S()},                // 186
        {"^regimeTempoParcial", "Regime Tempo Parcial", S()},               // 187
        {"^beneficioDesemprego", "Benefício do seguro desemprego", S()},    // 188
        {"^descSimpIRRF", "Desconto Simplificado IRRF", S()},               // 189
        {"^observacao", "Observação", T(5000)},                             // 190
        {"^numeroRecibo", "Número Recibo", T(30)},                          // 191
        {"^dataIntegracao", "Data Integração", D()},                        // 192
        {"^qualificacaoStatus", "Qualificação - ^Status",
         "Campo número.\r^Deve ser informado uns dos códigos abaixo:\r1 - ^Pendente\r2 - ^Não\r3 - ^Sim"}, // 193
        {"^qualificacaoMensagem", "Qualificação - ^Mensagem", T(8000)},                                    // 194
        {"^qualificacaoOrientacao", "Qualificacao - ^Orientação", T(8000)},                                // 195
    };
    return campos;
}

} // namespace

std::string TImportacaoZUBRAMgr::GetDescLayout() { return "Layout Importação Colaboradores JSON"; }

std::string TImportacaoZUBRAMgr::GetObservacaoLayout() {
    return "Layout importação de cadastro de colaboradores JSON \rFormato JSON \r07/11/2023\rCampos que não posuim "
           "valor devem ser informados como null. Ex: \"estrangeiroEnderecoPaisId\": null\rDatas vazias também devem "
           "ser informadas como null. Ex: \"estrangeiroDataChegadaBrasil\": null";
}

TDAOFactory *TImportacaoZUBRAMgr::GetRegistrosLayout() { return RegistrosLayoutUnico(); }

TDAOFactory *TImportacaoZUBRAMgr::GetLayout() {
    NovoLayout();
    for (const TCampoLeiaute &c : CamposColaborador())
        AddCampoLayout(0, c.Campo, c.Significado, c.Observacao);
    return FClientLayout.get();
}

} // namespace folha
