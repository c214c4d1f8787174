// The diagnostic text of the averaging periods: each period's settings, its average items and the items
// of each of its months, for whoever must see why an average came out as it did.
#include "foundation/uCalcPeriodos.h"
#include "foundation/uUtil_Folha.h"
#include "platform/StringUtils.h"

#include <fstream>
#include <iterator>

namespace folha {

namespace calc_periodos_arquivo {

const char *SimNao(bool prValor) { return prValor ? "Sim" : "Não"; }

// The text is picked by the enum's numeric value, so each table passed in must follow the order of
// its enum. A value past the end gives an empty string, and so does a negative one, which turns
// into a huge size_t.
template <class E, size_t N> std::string Nome(E prValor, const char *const (&prNomes)[N]) {
    const size_t i = size_t(prValor);
    return i < N ? prNomes[i] : "";
}

// Truncation replaces any earlier dump at that path, and binary mode keeps each "\n" as a single
// byte on every platform. The last line gets its newline too.
void Grava(const std::string &prArquivo, const std::vector<std::string> &prLinhas) {
    std::ofstream arquivo(prArquivo, std::ios::binary | std::ios::trunc);
    for (const std::string &l : prLinhas)
        arquivo << l << "\n";
}

} // namespace calc_periodos_arquivo

std::string TPreencheCombos::GetDescTipoMediaSindicato(TTipoMediaSind prTipo) {
    static const char *const nomes[] = {"Férias", "13º salário", "Situação", "Aviso prévio"};
    return calc_periodos_arquivo::Nome(prTipo, nomes);
}

// These texts name the amount that TPeriodo::Montante selects. The number comes from the item's
// BDTIPOTMS through GetCampoCalcVerbasMediaSind.
std::string TPreencheCombos::GetDescCampoCalcVerbasMediaSind(TCampoCalcVerbasMediaSind prCampo) {
    static const char *const nomes[] = {"Referência auxiliar", "Referência", "Valor"};
    return calc_periodos_arquivo::Nome(prCampo, nomes);
}

std::string TPreencheCombos::GetDescSindMedFer(TSindMedFer prTipo) {
    static const char *const nomes[] = {"Meses trabalhados", "Meses do período aquisitivo"};
    return calc_periodos_arquivo::Nome(prTipo, nomes);
}

std::string TPreencheCombos::GetDescTipoRangeSindicato(TSindTipoRange prTipo) {
    static const char *const nomes[] = {"Sem faixa", "Meses com média", "Maiores meses", "Últimos meses"};
    return calc_periodos_arquivo::Nome(prTipo, nomes);
}

std::string TPreencheCombos::GetDescGrupoSit(TGruPSit prGrupo) {
    static const char *const nomes[] = {"Maternidade",
                                        "Auxílio-doença",
                                        "Acidente de trabalho",
                                        "Serviço militar",
                                        "Maternidade paga pela empresa",
                                        "Acidente de trabalho até 15 dias",
                                        "Doença relacionada ao trabalho",
                                        "Licença sem vencimentos",
                                        "Auxílio-doença até 15 dias",
                                        "Mandato sindical",
                                        "Aposentadoria por invalidez",
                                        "Outras",
                                        "Licença remunerada"};
    return calc_periodos_arquivo::Nome(prGrupo, nomes);
}

// Works in two modes: given prLinhas it appends to the caller's list and leaves the file alone,
// and with null it collects its own lines and writes prArquivo itself.
void TPeriodo::SaveToFile(const std::string &prArquivo, std::vector<std::string> *prLinhas) {
    using namespace calc_periodos_arquivo;
    std::vector<std::string> proprias;
    // The rest of the method writes through this reference and need not know whose list it fills.
    // With a caller's list, proprias stays empty.
    std::vector<std::string> &l = prLinhas ? *prLinhas : proprias;
    const std::string ini = FormatDateTime("dd/mm/yyyy", FDataInicio), fim = FormatDateTime("dd/mm/yyyy", FDataFinal);
    l.push_back("               Item de média: " + std::to_string(FCodItemSind));
    l.push_back("                 Data início: " + ini + ", Data final: " + fim);
    l.push_back("             Data início JOV: " + ini + ", Data final JOV: " + fim);
    l.push_back("     Tipo de cálculo período: " + TPreencheCombos::GetDescTipoCalculoPeriodo(FTipoCalcPeriodo));
    l.push_back(std::string("                 Maior média: ") + SimNao(FMaiorPeriodo));
    l.push_back("              Base médias HE: " + FBaseMediasHE.ToString(2));
    // Situation code 0 stands for no situation. The labels are still written without a value, so
    // the dumps keep the same lines and can be compared side by side.
    if (FCodSit != 0) {
        l.push_back("           Grupo de situação: " + TPreencheCombos::GetDescGrupoSit(FGrupoSituacao));
        l.push_back("          Código de situação: " + std::to_string(FCodSit) + " - " + FDescSit);
    } else {
        l.push_back("           Grupo de situação:");
        l.push_back("          Código de situação:");
    }
    l.push_back(std::string("Converte horas em centesimal: ") + SimNao(FConvHoras));
    l.push_back(std::string("Atualizar DSR HE conforme o salário: ") + SimNao(FAtuDSRHE));
    // CorrigeValores fills the index code and description when it finds index rows for the item,
    // so this shows the index only once the correction has run.
    if (FCodIndice != 0)
        l.push_back("          Índice de correção: " + std::to_string(FCodIndice) + " - " + FDescIndice);
    else
        l.push_back("          Índice de correção:");
    // From here on the settings come from getters that call Find, which may move the cursor of
    // FDAOItensMS to this period's item. Dumping a period can therefore reposition that DAO for
    // whoever shares it.
    l.push_back("        Código tipo de média: " + std::to_string(GetCodTipoMediaSind()));
    l.push_back("               Tipo de média: " + TPreencheCombos::GetDescTipoMediaSindicato(GetTipoMediaSind()));
    l.push_back("          Código tipo de DSR: " + std::to_string(GetCodTipoDSR()));
    l.push_back("       Cálculo verbas médias: " +
                TPreencheCombos::GetDescCampoCalcVerbasMediaSind(GetCampoCalcVerbasMediaSind()));
    l.push_back("         Quantidade de meses: " + std::to_string(GetMesesMediaSind()));
    l.push_back("     Tipo de média de férias: " + TPreencheCombos::GetDescSindMedFer(GetTipoMediaFeriasSind()));
    l.push_back("     Descrição tipo de média: " + GetDescTipoMediaSind());
    l.push_back("                       Faixa: " + TPreencheCombos::GetDescTipoRangeSindicato(GetTipoFaixaMediaSind()));
    l.push_back("              Meses da faixa: " + std::to_string(GetRangeSind()));
    // Worked out anew from the months' current flags: after CalculaMedias it is the divisor used,
    // before it the count without the range's exclusions.
    l.push_back("                     Divisão: " + std::to_string(GetDivisao()));
    l.push_back("             Plano de médias: " + std::to_string(GetPlanoMediasSind()) + " - " +
                GetDescPlanoMediasSind());
    l.push_back(std::string("     Ignora dias em situação: ") + SimNao(FIgnoraDiasSit));
    l.push_back("Verbas médias");
    l.push_back("-------------");
    // These are the merged items that SomaVerbasMedias builds and CalculaMedias then divides, so
    // they hold averages only after the full calculation.
    if (FVerbasMedia) {
        const auto itens = FVerbasMedia->GetVerbasToFile(); // the dump frees the list it is given
        for (const std::string &v : *itens)
            l.push_back("   " + v);
    }
    l.push_back("-------------");
    if (CountAnoMes() > 0) {
        l.push_back("Verbas por período");
        l.push_back("------------------");
        // Months appear in the order the calculation left them. With the range of largest months
        // that is by sum, not by calendar.
        for (int i = 0; i < CountAnoMes(); ++i) {
            const TVerbasPeriodo &m = *GetAnoMesIndex(i);
            if (i > 0)
                l.push_back("");
            l.push_back("          Competência: " + std::to_string(m.AnoMes()));
            // The two flags act separately: FInclMes makes the month count in the divisor,
            // FInclMesSoma lets its items into the sum. An unexpected average is often explained
            // by comparing them.
            l.push_back(std::string("   Inclui competência: ") + SimNao(m.FInclMes));
            l.push_back(std::string("     Soma competência: ") + SimNao(m.FInclMesSoma));
            l.push_back("   Verbas por competência");
            l.push_back("   ----------------------");
            if (m.VerbasPer()) {
                const auto itens = m.VerbasPer()->GetVerbasToFile();
                for (const std::string &v : *itens)
                    l.push_back("      " + v);
            }
        }
    }
    // A caller that passed its own list writes the file itself, once all its periods are in.
    if (!prLinhas)
        Grava(prArquivo, proprias);
}

void TCalcPeriodos::SaveToFile(const std::string &prArquivo) {
    // Must be declared before the guard below: locals are destroyed in reverse order, and the
    // guard's destructor still reads this list.
    std::vector<std::string> linhas;
    // The file keeps what was dumped before a period's text failed.
    struct Grava {
        // Held by reference, so the destructor sees the lines added after the guard was built.
        const std::string &arquivo;
        const std::vector<std::string> &linhas;
        // Runs on normal return and while an exception unwinds. The qualified name is needed
        // because Grava alone means this struct here.
        ~Grava() { calc_periodos_arquivo::Grava(arquivo, linhas); }
    } grava{prArquivo, linhas};
    for (const auto &p : FItens) {
        // Passing the list makes each period append to it. With null, each one would truncate the
        // file and only the last period would remain.
        p->SaveToFile(prArquivo, &linhas);
        linhas.push_back(std::string(113, '#'));
    }
}

} // namespace folha
