// Every registered table class against db/schema, with the classes of the reports layer registered too
// (this program links the reports layer, and every layer below it): the same checks as the engine's program.
#include "engine/test_table_registry.cpp"
