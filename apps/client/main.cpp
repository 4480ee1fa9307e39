#include "engine/base/Debug.h"

int main() {
    engine::Debug::Log("client: engine runtime not built yet");
    return 0;
}
