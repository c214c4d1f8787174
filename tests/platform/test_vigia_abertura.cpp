// The watch over a database's opening: quiet when the opening ends in time, acting once when it does
// not; its wait read from the environment, and its message naming the lock directory.
#include "platform/Exceptions.h"
#include "platform/jovconn/uVigiaDeAbertura.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>

namespace folha {
namespace {

using namespace std::chrono_literals;

TEST(VigiaDeAberturaTest, ActsOnlyWhenTheOpeningOutlastsItsWait) {
    std::atomic<int> esgotou{0};
    { const TVigiaDeAbertura vigia(2s, [&] { ++esgotou; }); }
    EXPECT_EQ(esgotou, 0);
    {
        const TVigiaDeAbertura vigia(20ms, [&] { ++esgotou; });
        std::this_thread::sleep_for(300ms);
    }
    EXPECT_EQ(esgotou, 1);
}

TEST(VigiaDeAberturaTest, TheWaitComesFromTheEnvironmentAndTheMessageNamesTheLockDirectory) {
    setenv("FOLHA_ESPERA_ABERTURA", "45", 1);
    EXPECT_EQ(EsperaPorAbertura(), 45s);
    for (const char *ruim : {"0", "-5", "abc", "99999999"}) {
        setenv("FOLHA_ESPERA_ABERTURA", ruim, 1);
        EXPECT_THROW(EsperaPorAbertura(), EDadosInvalidos) << ruim;
    }
    unsetenv("FOLHA_ESPERA_ABERTURA");
    EXPECT_GE(EsperaPorAbertura(), 120s);
    setenv("FIREBIRD_LOCK", "/tmp/trava-do-teste", 1);
    const std::string texto = MensagemAberturaPresa("/dados/empresa.fdb", 150s);
    unsetenv("FIREBIRD_LOCK");
    EXPECT_NE(texto.find("/dados/empresa.fdb em 150 s"), std::string::npos) << texto;
    EXPECT_NE(texto.find("/tmp/trava-do-teste (fb_user_mapping)"), std::string::npos) << texto;
    EXPECT_NE(MensagemAberturaPresa("x.fdb", 1s).find("/tmp/firebird (fb_user_mapping)"), std::string::npos);
}

} // namespace
} // namespace folha
